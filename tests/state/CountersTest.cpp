// The capacity getters and the data screen's figures.
#include "engine/core/Log.h"
#include "tests/state/HubFixture.h"

namespace {

using hubtest::HubTest;

using CountersTest = HubTest;

TEST_F(CountersTest, GettersOnANewRecord) {
    EXPECT_EQ(hub->GetParklotLV(), 1);
    EXPECT_EQ(hub->GetRuKouNum(), 1);  // entrance 1 bought, entrance 2 offered
    EXPECT_EQ(hub->GetRestShjNum(1), 0);
    EXPECT_EQ(hub->GetRestShjNum(2), -1);
    EXPECT_EQ(hub->GetGymShjNum(1), 0);
    EXPECT_EQ(hub->GetGymShjNum(3), -1);
    EXPECT_EQ(hub->GetGYSLV(), 1);
    EXPECT_TRUE(hub->IsLevelBuild(1));
    EXPECT_FALSE(hub->IsLevelBuild(2));
    EXPECT_EQ(hub->GetBuildMachine(1), 1);
    EXPECT_EQ(hub->GetBuildDoneNum(), 1);
    EXPECT_TRUE(hub->IsBuyedScene(1));
    EXPECT_FALSE(hub->IsBuyedScene(2));
    EXPECT_EQ(hub->GetRukouXiaoLv(), 10);
    EXPECT_EQ(hub->GetEntertamentUsed(), "0/0");
    EXPECT_EQ(hub->usedCarNum, 0);
    EXPECT_EQ(hub->UsedMachine9_4, 0);
    EXPECT_EQ(hub->UsedEntrance5, 0);
}

TEST_F(CountersTest, QueuePlaces) {
    record->restRoomDict[4].lineNum = 8;
    record->rukouList.push_back(ItemRukouDomain{});  // entrance 3, not bought
    record->rukouList[1].isSHowBtnBuy = false;
    record->rukouList[1].lineNum = 7;
    struct Case {
        int id;
        int expected;
    };
    const Case cases[] = {
        {101, 5}, {104, 8}, {102, -1},  // lounge 2 has no record
        {201, -1}, {100, -1}, {105, -1},
        {301, 5}, {302, 7}, {303, -1},  // not bought
        {304, -1},                      // not in the list
        {306, -1}, {1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(hub->GetLineNum(c.id), c.expected);
    }
}

TEST_F(CountersTest, StationGettersLogWhatIsMissing) {
    gh::LogCapture log;
    EXPECT_EQ(hub->GetBuildMachine(4), 0);
    EXPECT_TRUE(log.Has(gh::LogLevel::Error, "当前的level4还没有被建造"));
    record->upgradeDict.at(1).liuShuiNum = 3;
    EXPECT_EQ(hub->GetBuildMachine(1), 3);
}

TEST_F(CountersTest, CarParkValue) {
    struct Case {
        int lvPark;
        int cars;
        float expected;
    };
    const Case cases[] = {
        {2, 15, 1.0f},  // 12 spaces, more cars counted than spaces
        {2, -1, 0.0f},
        {2, 6, 0.5f},
        {1, 3, 0.5f},
        {0, 3, 0.0f},  // no spaces: 0, not NaN
        {-2, 3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lvPark * 100 + c.cars);
        record->parkLot.lvPark = c.lvPark;
        hub->usedCarNum = c.cars;
        EXPECT_EQ(hub->GetCarParkValue(), c.expected);
    }
}

TEST_F(CountersTest, ActiveMachineValue) {
    hub->usedMachineOccupiedNum = 3;
    record->upgradeDict.at(1).liuShuiNum = 4;
    record->upgradeDict.insert_or_assign(2, ItemUpgradeUIDomain::NewStation("轮胎", 2));
    record->upgradeDict.at(2).liuShuiNum = 2;
    EXPECT_EQ(hub->GetActiveMachineValue(), 0.5f);
    record->upgradeDict.clear();
    EXPECT_EQ(hub->GetActiveMachineValue(), 0.0f);  // no lines: 0, not NaN
}

TEST_F(CountersTest, EntertainmentAndEntranceFigures) {
    hub->UsedRestRoom1 = 3;
    hub->UsedGymRoom2 = 2;
    hub->UsedRestRoom4 = 9;  // lounge 4 is not counted
    record->restRoomDict[1].shouHJNum = 4;
    record->restRoomDict[2].shouHJNum = 2;
    record->gymRoomDict[1].shouHJNum = 3;
    EXPECT_EQ(hub->GetEntertamentUsed(), "5/9");

    record->rukouList[1].isSHowBtnBuy = false;
    record->rukouList[1].time = 25;
    EXPECT_EQ(hub->GetRukouXiaoLv(), 35);
    EXPECT_EQ(hub->GetRuKouNum(), 2);
}

TEST(CountersNoRecord, AnswerMinusOneOrZero) {
    hubtest::TestEngine env;
    auto* hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
    gh::LogCapture log;
    EXPECT_EQ(hub->GetParklotLV(), -1);
    EXPECT_EQ(hub->GetRuKouNum(), -1);
    EXPECT_EQ(hub->GetRestShjNum(1), -1);
    EXPECT_EQ(hub->GetGymShjNum(1), -1);
    EXPECT_EQ(hub->GetGYSLV(), -1);
    EXPECT_EQ(hub->GetLineNum(101), -1);
    EXPECT_EQ(hub->GetBuildDoneNum(), 0);
    EXPECT_FALSE(hub->IsBuyedScene(1));
    EXPECT_EQ(hub->GetCarParkValue(), 0.0f);
    EXPECT_FALSE(hub->IsLevelBuild(1));
    EXPECT_EQ(hub->GetBuildMachine(1), 0);
    EXPECT_EQ(log.Count("存档没有获取"), 2);
}

}  // namespace
