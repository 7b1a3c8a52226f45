// The game's task checker against both maps' task tables: no task is done in a new game, and every
// task is done once the map stands at the highest values its tables allow (every station built at
// the top level, the rooms, entrances, wardrobe and car park at their maxima), so that each task
// can be finished.

#include <gtest/gtest.h>

#include <limits>

#include "src/data/ConfigManager.h"
#include "src/state/TaskManager.h"
#include "tests/content/balance/EconomyHarness.h"

namespace {

// The map's record at the most its tables allow.
void MaxOut(GameDataDomain& r, int map) {
    const auto& config = ConfigManager::Instance();
    for (const auto& build : config.config->BuildCanavsConfigData) {
        r.buildDict[build->id].isBuildDone = true;
        auto station = ItemUpgradeUIDomain::NewStation(build->nameK, build->id, 15);
        station.lvPart = config.GetUpgradeLastItemData(build->nameK)->maxLV;
        station.lvRuanJian = config.ruanjianLVMax;
        station.liuShuiNum = config.LiuShuiXianNumMax;
        station.madeNum = std::numeric_limits<std::int32_t>::max();
        r.upgradeDict.insert_or_assign(build->id, station);
    }
    auto room = [&](std::map<std::int32_t, RestUIDomain>& rooms, const std::string& kind, int count) {
        for (int n = 1; n <= count; ++n) {
            auto row = config.GetJianZhuConfig(kind + std::to_string(n));
            ASSERT_NE(row, nullptr) << kind << n;
            RestUIDomain& rec = rooms[n];
            rec.idk = n;
            rec.shouHJNum = row->yinShuiJi;
            rec.lv = row->maxLV;
            rec.lineNum = map == 2 ? row->lineNum + static_cast<std::int32_t>(row->value8) - 1 : row->lineNum;
        }
    };
    room(r.restRoomDict, "休息室", map == 1 ? 3 : 4);
    if (map == 1) room(r.gymRoomDict, "健身房", 2);
    r.rukouList.clear();
    for (int n = 1; n <= ConfigManager::Instance().rukouNumMax; ++n) {
        ItemRukouDomain e;
        e.idK = n;
        e.isSHowBtnBuy = false;
        e.isSHowBtnUpgrade = true;
        e.lv = config.GetJianZhuConfig("入口" + std::to_string(n))->maxLV;
        r.rukouList.push_back(e);
    }
    if (auto wardrobe = config.GetJianZhuConfig("更衣室")) r.gysRoomDict[1].lv = wardrobe->maxLV;
    auto maxOf = [&](const char* name) {
        return FindRow(config.config->ConfigMaxLvDataBynameK, name)->MaxLv;
    };
    r.parkLot.lvPark = maxOf("停车场");
    r.parkLot.lvEnter = maxOf("停车场车流量");
    r.parkLot.lvEnterWoker = maxOf("停车场人流量");
}

class TaskChecker : public ::testing::TestWithParam<int> {
protected:
    EconomyHarness economy{GetParam()};
};

}  // namespace

TEST_P(TaskChecker, NoTaskIsDoneInANewGame) {
    for (const auto& task : ConfigManager::Instance().config->TaskData) {
        float progress = 0.0f;
        EXPECT_FALSE(TaskManager::IsDone(task.get(), progress))
            << "task " << task->ID << " " << task->TaskName;
    }
}

TEST_P(TaskChecker, EveryTaskIsDoneAtTheTablesMaxima) {
    MaxOut(economy.record(), GetParam());
    for (const auto& task : ConfigManager::Instance().config->TaskData) {
        float progress = 0.0f;
        EXPECT_TRUE(TaskManager::IsDone(task.get(), progress))
            << "task " << task->ID << " " << task->TaskName << " / " << task->TaskDes << " / "
            << task->TaskObj;
        EXPECT_EQ(progress, 1.0f) << "task " << task->ID;
    }
}

INSTANTIATE_TEST_SUITE_P(BothMaps, TaskChecker, ::testing::Values(1, 2));
