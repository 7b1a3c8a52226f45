// Texts and keys: no two rows of a table share a key, and every text key a row names or a screen
// label shows has its Chinese and English text.

#include <map>
#include <regex>
#include <set>

#include "engine/reflect/EnumInfo.h"
#include "tests/content/tables/ContentTables.h"

using namespace content;

namespace {

// Keys of table rows; every other key is a screen label or a text the code shows.
bool IsRowKey(std::string_view name) {
    static const std::regex rowKey(
        "^(BuildConfigItem|ShopConfigItem|PopupConfigItem|TaskConfigItem|SceneChangeConfigItem|"
        "UpgradeConfigDL|"
        "RecruitConfigItem|SceneChangeDesTop|Guid[0-9]).*");
    return std::regex_match(std::string(name), rowKey);
}

template <class Row, class Key>
void ExpectUnique(const TableRows<Row>& rows, Key Row::*column, std::string_view table) {
    std::map<Key, int> seen;
    for (const auto& r : rows) ++seen[r.get()->*column];
    for (const auto& [key, n] : seen) {
        if constexpr (std::is_same_v<Key, LocalEnum>)
            EXPECT_EQ(n, 1) << table << ": " << gh::EnumInfo<LocalEnum>::ToString(key) << " comes " << n
                            << " times";
        else
            EXPECT_EQ(n, 1) << table << ": " << key << " comes " << n << " times";
    }
}

}  // namespace

class TextsAndKeys : public MapTables {};

TEST_P(TextsAndKeys, NoTwoRowsShareAKey) {
    ExpectUnique(t->AnimMachineData, &AnimMachineData::id, "AnimMachineData");
    ExpectUnique(t->BuildCanavsConfigData, &BuildCanavsConfigData::id, "BuildCanavsConfigData");
    ExpectUnique(t->ConfigData, &ConfigData::idK, "ConfigData");
    ExpectUnique(t->ConfigMaxLvData, &ConfigMaxLvData::id, "ConfigMaxLvData");
    ExpectUnique(t->ConfigMaxLvData, &ConfigMaxLvData::nameK, "ConfigMaxLvData");
    ExpectUnique(t->JianZhuData, &JianZhuData::idK, "JianZhuData");
    ExpectUnique(t->JianZhuData, &JianZhuData::buildName, "JianZhuData");
    ExpectUnique(t->LocalizationData, &LocalizationData::id, "LocalizationData");
    ExpectUnique(t->LocalizationData, &LocalizationData::btnKey, "LocalizationData");
    ExpectUnique(t->PopupData, &PopupData::ID, "PopupData");
    ExpectUnique(t->PopupData, &PopupData::type, "PopupData");
    ExpectUnique(t->RecuitData, &RecuitData::ID, "RecuitData");
    ExpectUnique(t->SceneData, &SceneData::ID, "SceneData");
    ExpectUnique(t->ShopData, &ShopData::ID, "ShopData");
    ExpectUnique(t->TalkData, &TalkData::id, "TalkData");
    ExpectUnique(t->TaskData, &TaskData::ID, "TaskData");
    ExpectUnique(t->UpgradeCanavsConfigData, &UpgradeCanavsConfigData::idK, "UpgradeCanavsConfigData");
}

TEST_P(TextsAndKeys, EveryKeyARowNamesHasBothTexts) {
    std::set<LocalEnum> named;
    t->ForEachList([&](std::string_view, const auto& rows) {
        using Row = typename std::decay_t<decltype(rows)>::value_type::element_type;
        if constexpr (!std::is_same_v<Row, LocalizationData>) {
            for (const auto& column : Row::Columns()) {
                if (auto member = std::get_if<LocalEnum Row::*>(&column.member))
                    for (const auto& r : rows) named.insert(r.get()->**member);
            }
        }
    });
    EXPECT_GT(named.size(), 1000u);
    for (auto key : named) {
        auto text = TextOf(*t, key);
        ASSERT_NE(text, nullptr) << gh::EnumInfo<LocalEnum>::ToString(key) << " has no text";
        EXPECT_FALSE(text->Chinese.empty()) << gh::EnumInfo<LocalEnum>::ToString(key);
        EXPECT_FALSE(text->EngLish.empty()) << gh::EnumInfo<LocalEnum>::ToString(key);
    }
}

TEST_P(TextsAndKeys, EveryScreenLabelAndCodeTextHasBothTexts) {
    int labels = 0;
    for (const auto& entry : gh::EnumInfo<LocalEnum>::Entries()) {
        if (IsRowKey(entry.name)) continue;
        ++labels;
        auto text = TextOf(*t, entry.value);
        ASSERT_NE(text, nullptr) << entry.name << " has no text";
        EXPECT_FALSE(text->Chinese.empty()) << entry.name;
        EXPECT_FALSE(text->EngLish.empty()) << entry.name;
    }
    EXPECT_EQ(labels, 135);
}

INSTANTIATE_TEST_SUITE_P(BothMaps, TextsAndKeys, ::testing::Values(1, 2));
