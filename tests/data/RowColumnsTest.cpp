#include <gtest/gtest.h>

#include <map>
#include <string>

#include "src/data/Table.h"

// The column layout is the file format: names, field indexes and kinds must match the table files
// the game is given. Each line is "name index kind" per column in field order.
TEST(RowColumns, LayoutOfEveryRowClass) {
    const std::map<std::string, std::string, std::less<>> expected = {
        {"AnimMachineData", "id 0 2|animTime 1 7"},
        {"BuildCanavsConfigData",
         "id 0 2|nameK 1 8|localKey 2 10|des 3 10|imgIcon 4 8|imgIconBg 5 8|imgCost 6 8|cost 7 8"},
        {"ConfigData", "idK 0 2|NameK 1 8|val 2 2"},
        {"ConfigMaxLvData", "id 0 2|nameK 1 8|MaxLv 2 2"},
        {"JianZhuData",
         "idK 0 2|buildName 1 8|maxLV 2 2|value1 3 7|value2 4 7|value3 5 7|value4 6 7|value5 7 7|"
         "value6 8 7|value7 9 7|value8 10 7|value9 11 7|lineNum 12 2|yinShuiJi 13 2"},
        {"LocalizationData", "id 0 2|btnKey 1 10|Chinese 2 8|EngLish 3 8"},
        {"PopupData",
         "ID 0 2|type 1 8|titleKey 2 10|icon 3 8|desKey 4 10|award 5 8|typeMoney 6 2|testTarget 7 8|"
         "desKey2 8 10"},
        {"RecuitData",
         "ID 0 2|NameKey 1 10|DesKey 2 10|Des2Key 3 10|effectVal 4 7|pic 5 8|picBg 6 8|rightK 7 2|"
         "effectType 8 2|itemType 9 2|effectTime 10 2|DesPiPei 11 8"},
        {"SceneData",
         "ID 0 2|sceneName 1 10|des 2 10|GetBeiShu 3 2|BuyCost 4 8|DesTop 5 10|sceneLevelName 6 8|"
         "carpic 7 2"},
        {"ShopData", "ID 0 2|NameKey 1 10|Deskey 2 10|effect 3 7|pic 4 8|effectMax 5 7|PiPei 6 8"},
        {"TalkData",
         "id 0 2|nameTalker 1 8|wordsDes 2 8|headPicID 3 2|delayTimeFinger 4 2|isAutoSkip 5 9|"
         "autoSkipTime 6 2|isShowFinger 7 9|isShowArrow 8 9|fingerPointName 9 8|showUICanvas 10 8|"
         "arrowPos 11 8|isOver 12 9|localKey 13 10|isHideDialog 14 9"},
        {"TaskData",
         "ID 0 2|TaskName 1 8|TaskDes 2 8|MoneyType 3 2|Reward 4 7|titleKey 5 10|desKey 6 10|"
         "TaskType 7 8|TaskObj 8 8|TaskNum 9 2"},
        {"UpgradeCanavsConfigData",
         "idK 0 2|idXL 1 2|idDL 2 2|nameDaLei 3 8|nameXiaoLei 4 8|des 5 8|imgIcon 6 8|minLV 7 2|maxLV 8 2|"
         "value1 9 7|value2 10 7|value3 11 7|value4 12 7|value5 13 7|value6 14 7|value7 15 7|value8 16 7|"
         "value9 17 7|biaoti1key 18 10|biaoti2key 19 10|miaoshu1key 20 10|miaoshu2key 21 10|daleiKey 22 10|"
         "value10 23 7"},
    };
    Table table;
    int seen = 0;
    table.ForEachList([&](std::string_view name, auto& rows) {
        using Row = typename std::remove_cvref_t<decltype(rows)>::value_type::element_type;
        std::string layout;
        for (const auto& c : Row::Columns()) {
            if (!layout.empty()) layout += "|";
            layout += std::string(c.name) + " " + std::to_string(c.index) + " " +
                      std::to_string(static_cast<int>(c.Kind()));
        }
        EXPECT_EQ(Row::kTableName, name);
        ASSERT_TRUE(expected.count(name)) << name;
        EXPECT_EQ(layout, expected.find(name)->second) << name;
        ++seen;
    });
    EXPECT_EQ(seen, 13);
}

TEST(RowColumns, PricesAreBigNumberTexts) {
    const auto isBig = [](const auto& columns, std::string_view name) {
        for (const auto& c : columns)
            if (c.name == name) return c.bigNumber && c.Kind() == TableKind::Text;
        return false;
    };
    EXPECT_TRUE(isBig(BuildCanavsConfigData::Columns(), "cost"));
    EXPECT_TRUE(isBig(SceneData::Columns(), "BuyCost"));
}
