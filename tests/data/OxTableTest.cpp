#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "src/data/OxTable.h"
#include "src/data/TableBytesSource.h"
#include "tests/data/TableBytes.h"

namespace {

// Serves table files from memory while alive.
class FakeTableFiles {
public:
    FakeTableFiles() {
        SetTableBytesLoader([this](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
            auto it = files.find(std::string(name));
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }
    ~FakeTableFiles() { SetTableBytesLoader(nullptr); }
    std::map<std::string, std::vector<std::uint8_t>> files;
};

std::vector<std::uint8_t> OneTask(std::int32_t id) {
    return TableBytes().Header().Block("TaskData", {TableBytes().Int(0, id).Str(1, "任务")}).bytes;
}

}  // namespace

TEST(OxTable, InitReplacesTheTableAndKeptRowsSurvive) {
    FakeTableFiles fake;
    fake.files["GameTableK1"] = OneTask(1);
    fake.files["GameTableK2"] = OneTask(2);
    auto& ox = OxTable::Instance();
    ASSERT_TRUE(ox.Init("GameTableK1"));
    auto kept = FindRow(ox.GameTable->TaskDataByID, 1);
    ASSERT_NE(kept, nullptr);
    kept->TaskName = "改过";  // rows are shared and mutable

    ASSERT_TRUE(ox.Init("GameTableK2"));
    EXPECT_EQ(FindRow(ox.GameTable->TaskDataByID, 1), nullptr);
    EXPECT_NE(FindRow(ox.GameTable->TaskDataByID, 2), nullptr);
    EXPECT_EQ(kept->TaskName, "改过");  // the old row lives on for whoever kept it

    ASSERT_TRUE(ox.Init("GameTableK1"));  // a fresh read, not the mutated row
    EXPECT_EQ(FindRow(ox.GameTable->TaskDataByID, 1)->TaskName, "任务");
}

TEST(OxTable, MissingOrDamagedFileKeepsThePreviousTable) {
    FakeTableFiles fake;
    fake.files["GameTableK1"] = OneTask(1);
    auto damaged = OneTask(9);
    damaged.resize(damaged.size() - 2);  // cuts the row's last value
    fake.files["Damaged"] = damaged;
    auto& ox = OxTable::Instance();
    ASSERT_TRUE(ox.Init("GameTableK1"));
    const auto before = ox.GameTable;

    gh::LogCapture log;
    EXPECT_FALSE(ox.Init("GameTableK3"));
    EXPECT_TRUE(log.Has(gh::LogLevel::Error,
                        "OxTable.Init(GameTableK3): table file not found; the previous table is kept"));
    EXPECT_EQ(ox.GameTable, before);

    EXPECT_FALSE(ox.Init("Damaged"));
    EXPECT_TRUE(log.Contains("OxTable.Init(Damaged): Out of struct bound at byte"));
    EXPECT_EQ(ox.GameTable, before);
    EXPECT_NE(FindRow(ox.GameTable->TaskDataByID, 1), nullptr);
}

TEST(OxTable, LoadsBothBuiltMaps) {
    SetTableBytesLoader(nullptr);  // the generated files of this build
    auto& ox = OxTable::Instance();
    ASSERT_TRUE(ox.Init("GameTableK1"));
    const auto map1 = ox.GameTable;
    ASSERT_TRUE(ox.Init("GameTableK2"));
    const auto map2 = ox.GameTable;
    for (const auto& t : {map1, map2}) {
        t->ForEachList([&](std::string_view name, const auto& rows) { EXPECT_FALSE(rows.empty()) << name; });
        EXPECT_NE(FindRow(t->JianZhuDataBybuildName, "停车场"), nullptr);
        EXPECT_NE(FindRow(t->PopupDataBytype, "ad4"), nullptr);
        EXPECT_NE(FindRow(t->LocalizationDataBybtnKey, LocalEnum::GuidTalkerName), nullptr);
    }
    // The third station is the frame on the first map and the engine on the second.
    EXPECT_EQ(FindRow(map1->BuildCanavsConfigDataByid, 3)->nameK, "车架");
    EXPECT_EQ(FindRow(map2->BuildCanavsConfigDataByid, 3)->nameK, "引擎");
    EXPECT_NE(FindRow(map1->JianZhuDataBybuildName, "健身房1"), nullptr);
    EXPECT_EQ(FindRow(map2->JianZhuDataBybuildName, "健身房1"), nullptr);
}
