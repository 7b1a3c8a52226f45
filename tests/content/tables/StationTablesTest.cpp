// The stations of both maps: the build list, each station's upgrade series as the upgrade screen and
// the formulas walk it, and the clip lengths.

#include <map>
#include <set>

#include "engine/platform/BigInt.h"
#include "src/data/ConfigManager.h"
#include "tests/content/tables/ContentTables.h"

using namespace content;

namespace {

constexpr int kStations = 9;
constexpr int kRowsPerStation = 15;
constexpr int kTopLevel = 1000;  // the open-ended last row's level

}  // namespace

class StationTables : public MapTables {};

TEST_P(StationTables, BuildListHasNineStationsNamedForTheirNumber) {
    ASSERT_EQ(t->BuildCanavsConfigData.size(), static_cast<std::size_t>(kStations));
    gh::BigInt previous = -1;
    for (int id = 1; id <= kStations; ++id) {
        auto row = FindRow(t->BuildCanavsConfigDataByid, id);
        ASSERT_NE(row, nullptr) << "station " << id;
        // The name is the station's upgrade group, and the screens find the station's number in it.
        EXPECT_EQ(StationOfName(row->nameK, map()), id) << row->nameK;
        auto cost = gh::BigInt::TryParse(row->cost);
        ASSERT_TRUE(cost.has_value()) << row->cost;
        EXPECT_GT(*cost, previous) << "each station costs more than the one before";
        previous = *cost;
    }
    EXPECT_EQ(gh::BigInt::Parse(FindRow(t->BuildCanavsConfigDataByid, 1)->cost), 0)
        << "the first station is free";
    if (map() == 1) {
        // The tutorial prompts for the second station once the coins reach newMachineMoney.
        EXPECT_LE(gh::BigInt::Parse(FindRow(t->BuildCanavsConfigDataByid, 2)->cost),
                  gh::BigInt(ConfigManager::newMachineMoney));
    }
}

TEST_P(StationTables, EveryStationHasFifteenContiguousRowsUpToTheTopLevel) {
    const auto& rows = t->UpgradeCanavsConfigData;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kStations * kRowsPerStation));
    std::set<std::string> seen;
    for (int s = 0; s < kStations; ++s) {
        const auto& first = *rows[static_cast<std::size_t>(s * kRowsPerStation)];
        const auto build = FindRow(t->BuildCanavsConfigDataByid, first.idDL);
        ASSERT_NE(build, nullptr) << first.nameDaLei;
        EXPECT_EQ(build->nameK, first.nameDaLei) << "the build row names the upgrade group";
        EXPECT_TRUE(seen.insert(first.nameDaLei).second) << first.nameDaLei << " comes in two runs";
        // Row 1 carries the station's constants; work time stays above zero at the top software level.
        EXPECT_GT(first.value1, 0.0f);
        EXPECT_GT(first.value4, 0.0f);
        EXPECT_GT(first.value7, 0.0f);
        EXPECT_GT(first.value9, 0.0f);
        EXPECT_GT(
            first.value8 - first.value9 * static_cast<float>(ConfigManager::Instance().ruanjianLVMax - 1),
            0.0f);
        std::int32_t expectedMin = 1;
        for (int i = 1; i <= kRowsPerStation; ++i) {
            const auto& r = *rows[static_cast<std::size_t>(s * kRowsPerStation + i - 1)];
            SCOPED_TRACE(first.nameDaLei + " row " + std::to_string(i));
            EXPECT_EQ(r.nameDaLei, first.nameDaLei);
            EXPECT_EQ(r.idXL, i);
            EXPECT_EQ(r.idDL, first.idDL);
            EXPECT_EQ(r.minLV, expectedMin);
            if (i < kRowsPerStation) {
                EXPECT_GT(r.maxLV, r.minLV);
                expectedMin = r.maxLV;  // the bar of the next row starts where this one fills
            } else {
                EXPECT_EQ(r.maxLV, -1) << "the last row is open-ended";
                EXPECT_LT(r.minLV, kTopLevel);
            }
            EXPECT_GT(r.value2, 0.0f);
            EXPECT_GE(r.value3, 0.0f);
            EXPECT_GE(r.value10, 0.0f);
            EXPECT_EQ(i == 1, r.value10 == 0.0f) << "only the first row brings no stage bonus";
        }
    }
}

TEST_P(StationTables, ConfigManagerGroupsEveryStationAndReadsTheTopLevel) {
    UseMap(map());
    const auto& config = ConfigManager::Instance();
    EXPECT_TRUE(config.CanClickBuildItem(kStations));
    EXPECT_FALSE(config.CanClickBuildItem(kStations + 1));
    for (const auto& build : t->BuildCanavsConfigData) {
        for (int i = 1; i <= kRowsPerStation; ++i)
            EXPECT_NE(config.GetUpgradeItemData(build->nameK, i), nullptr) << build->nameK << " " << i;
        EXPECT_EQ(config.GetUpgradeItemData(build->nameK, kRowsPerStation + 1), nullptr);
        auto last = config.GetUpgradeLastItemData(build->nameK);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->idXL, kRowsPerStation);
        EXPECT_EQ(last->maxLV, kTopLevel);
    }
}

TEST_P(StationTables, ClipLengthsAndConstants) {
    for (int id = 1; id <= kStations; ++id) {
        auto row = FindRow(t->AnimMachineDataByid, id);
        ASSERT_NE(row, nullptr) << "station " << id;
        EXPECT_GT(row->animTime, 0.0f);
    }
    // Constant 1 is the car bodies' speed, constant 2 the work time of ids without a rule.
    for (int id : {1, 2}) {
        auto row = FindRow(t->ConfigDataByidK, id);
        ASSERT_NE(row, nullptr) << "constant " << id;
        EXPECT_GT(row->val, 0);
    }
}

TEST_P(StationTables, BuildingsTheScreensLookUp) {
    for (const auto& name : BuildingNames(map())) {
        auto row = FindRow(t->JianZhuDataBybuildName, name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_GT(row->maxLV, 0) << name;
    }
    // No gym or wardrobe stands on the second map.
    if (map() == 2)
        for (const auto& row : t->JianZhuData) {
            EXPECT_FALSE(Contains(row->buildName, "健身房")) << row->buildName;
            EXPECT_NE(row->buildName, "更衣室");
        }
    for (const auto& row : t->JianZhuData) {
        SCOPED_TRACE(row->buildName);
        if (Contains(row->buildName, "休息室") || Contains(row->buildName, "健身房")) {
            // The registries know units 1 to 10; service time and prices must be positive.
            EXPECT_GE(row->yinShuiJi, 1);
            EXPECT_LE(row->yinShuiJi, 10);
            EXPECT_GT(row->value1, 0.0f);
            EXPECT_GT(row->value2, 0.0f);
            EXPECT_GT(row->value4, 0.0f);
            EXPECT_GT(row->lineNum, 0);
            if (map() == 2 && Contains(row->buildName, "休息室")) {
                EXPECT_GE(row->value8, 1.0f) << "queue places can be added";
                EXPECT_GT(row->value7, 0.0f);
            }
        }
        if (Contains(row->buildName, "入口")) {
            EXPECT_GT(row->value2, 0.0f);
            EXPECT_GT(row->lineNum, 0);
            EXPECT_EQ(row->buildName == "入口1", row->value1 == 0.0f) << "only the first entrance is free";
        }
    }
    // Plain "休息室" and "健身房" are the first rooms again.
    for (std::string room : {"休息室", "健身房"}) {
        auto plain = FindRow(t->JianZhuDataBybuildName, room);
        auto first = FindRow(t->JianZhuDataBybuildName, room + "1");
        if (!plain && !first) continue;
        ASSERT_TRUE(plain && first) << room;
        EXPECT_EQ(plain->value1, first->value1);
        EXPECT_EQ(plain->value4, first->value4);
        EXPECT_EQ(plain->maxLV, first->maxLV);
    }
    for (std::string name : {"停车场", "停车场车流量", "停车场人流量"}) {
        auto row = FindRow(t->ConfigMaxLvDataBynameK, name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_GE(row->MaxLv, 2) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothMaps, StationTables, ::testing::Values(1, 2));
