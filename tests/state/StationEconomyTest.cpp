// Sale money, made parts, the income window, work and passage times and the boost look-ups.
#include "engine/core/Log.h"
#include "src/state/EconomyMath.h"
#include "src/state/RuleManager.h"
#include "tests/state/HubFixture.h"

namespace {

using hubtest::BuildingRow;
using hubtest::HubTest;
using hubtest::UpgradeRow;

class StationEconomyTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        auto chassis = UpgradeRow("底盘", 1);  // sells for 7
        chassis->value2 = 7;
        chassis->value8 = 6;
        chassis->value9 = 0.3f;
        table->UpgradeCanavsConfigData.push_back(chassis);
        auto tyres = UpgradeRow("轮胎", 1);  // sells for 3
        tyres->value2 = 3;
        tyres->value8 = 8;
        table->UpgradeCanavsConfigData.push_back(tyres);
        AddConstant(2, 12);  // default cycle seconds
        UseTable();
    }
};

TEST_F(StationEconomyTest, SaleMoneyWithAndWithoutBoosts) {
    struct Case {
        const char* name;
        bool doubled;
        float saleBoost;  // < 0: none
        float shopLevel;  // income boost of station 1
        int expected;
    };
    const Case cases[] = {
        {"no boost", false, -1.0f, 0.0f, 7},
        {"double income", true, -1.0f, 0.0f, 14},          // k = 20000
        {"double, sale 0.5, shop 0.2", true, 0.5f, 0.2f, 25},  // 2 * (1.5 * 1.2) = 3.6, 7 * 36000 / 10000
        {"sale 0.5", false, 0.5f, 0.0f, 10},               // 10.5 truncated
        {"shop 1", false, -1.0f, 1.0f, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub->canADdouble = c.doubled;
        record->recruitDict.clear();
        if (c.saleBoost >= 0.0f) AddRecruit(RecruitItemTypeEnum::Sale, c.saleBoost);
        record->shopDict->clear();
        AddShopItem(7, "底盘收益", c.shopLevel);
        EXPECT_EQ(hub->GetGongXuSaleMoney(1), gh::BigInt(c.expected));
        EXPECT_EQ(record->upgradeDict.at(1).priceSale, "7");  // the unit price, without boosts
    }
}

TEST_F(StationEconomyTest, SaleMoneyRewritesAnEmptyUnitPrice) {
    record->upgradeDict.at(1).priceSale = "";
    EXPECT_EQ(hub->GetGongXuSaleMoney(1), gh::BigInt(7));
    EXPECT_EQ(record->upgradeDict.at(1).priceSale, "7");
}

TEST_F(StationEconomyTest, SaleMoneyOfAStationWithoutRowOrRecord) {
    gh::LogCapture log;
    EXPECT_EQ(hub->GetGongXuSaleMoney(2), gh::BigInt(0));
    EXPECT_TRUE(log.Contains("station 2 is not built"));
    BuildStation(3, "车架");  // no rows in the table
    EXPECT_EQ(hub->GetGongXuSaleMoney(3), gh::BigInt(0));
    EXPECT_EQ(record->upgradeDict.at(3).priceSale, "0");
    EXPECT_TRUE(log.Contains("no upgrade row 1 of 车架"));
}

TEST_F(StationEconomyTest, SaleOfAFinishedCar) {
    BuildStation(2, "轮胎");
    record->currency.money = "0";

    EXPECT_EQ(RuleManager::SaleMyCar(0), "0");
    EXPECT_EQ(record->currency.money, "0");
    EXPECT_EQ(record->upgradeDict.at(1).madeNum, 0);
    EXPECT_EQ(hub->allMinShouYi, gh::BigInt(0));

    EXPECT_EQ(RuleManager::SaleMyCar(1), "7");
    EXPECT_EQ(RuleManager::SaleMyCar(9), "10");  // stations 1 and 2; the others are not built
    EXPECT_EQ(record->currency.money, "17");
    EXPECT_EQ(record->upgradeDict.at(1).madeNum, 2);
    EXPECT_EQ(record->upgradeDict.at(2).madeNum, 1);
    EXPECT_EQ(hub->allMinShouYi, gh::BigInt(17));
    EXPECT_EQ(hub->GetValueForAllGongXu(), gh::BigInt(10));

    // The floating text is the short money text.
    table->UpgradeCanavsConfigData[0]->value2 = 1500;
    EXPECT_EQ(RuleManager::SaleMyCar(1), "1.5K");
    EXPECT_EQ(hub->GetAllValue(), "1.5K");
}

TEST_F(StationEconomyTest, UnlimitedCoinsStillCountTheSale) {
    record->privilegeData.infinityCoin = true;
    record->currency.money = "9000000000000000000";
    EXPECT_EQ(RuleManager::SaleMyCar(1), "7");
    EXPECT_EQ(record->currency.money, "9000000000000000000");
    EXPECT_EQ(record->upgradeDict.at(1).madeNum, 1);
    EXPECT_EQ(hub->allMinShouYi, gh::BigInt(7));
}

TEST_F(StationEconomyTest, IncomeWindowKeepsTheBestMinuteAndLosesNoSale) {
    Step();  // first frame: the window starts
    hub->AddShouYiPerMin(gh::BigInt(60));
    hub->AddShouYiPerMin(gh::BigInt(40));
    StepSeconds(59.0f);
    EXPECT_FALSE(hub->minOver);
    StepSeconds(2.0f);
    EXPECT_TRUE(hub->minOver);
    EXPECT_EQ(record->minGet, "-111");  // closes only at the next sale

    hub->AddShouYiPerMin(gh::BigInt(50));
    EXPECT_EQ(record->minGet, "100");
    EXPECT_FALSE(hub->minOver);
    EXPECT_EQ(hub->timerGet, 0.0f);
    EXPECT_EQ(hub->allMinShouYi, gh::BigInt(50));  // the closing sale opens the new window

    hub->AddShouYiPerMin(gh::BigInt(30));
    StepSeconds(61.0f);
    hub->AddShouYiPerMin(gh::BigInt(10));
    EXPECT_EQ(record->minGet, "100");  // 80 does not beat it
    EXPECT_EQ(hub->allMinShouYi, gh::BigInt(10));

    hub->AddShouYiPerMin(gh::BigInt(200));
    StepSeconds(61.0f);
    hub->AddShouYiPerMin(gh::BigInt(1));
    EXPECT_EQ(record->minGet, "210");
}

TEST_F(StationEconomyTest, WorkSecondsOfAStation) {
    EXPECT_EQ(hub->MachineCirleTime(2), -1.0f);  // not built
    ItemUpgradeUIDomain& chassis = record->upgradeDict.at(1);
    EXPECT_EQ(hub->MachineCirleTime(1), 6.0f);
    chassis.lvRuanJian = 3;
    AddShopItem(4, "底盘加工", 0.25f);
    AddRecruit(RecruitItemTypeEnum::JiaGong, 0.5f);
    // (1 - 0.25) * (6 - 0.3 * 2) / 1.5
    EXPECT_EQ(hub->MachineCirleTime(1), 0.75f * (6.0f - 0.3f * 2.0f) / 1.5f);

    gh::LogCapture log;
    AddRecruit(RecruitItemTypeEnum::JiaGong, -1.0f);  // a broken boost would divide by zero
    EXPECT_EQ(hub->MachineCirleTime(1), 0.75f * (6.0f - 0.3f * 2.0f));
    EXPECT_TRUE(log.Contains("division by zero"));
}

TEST_F(StationEconomyTest, ProgressTimeOverEveryIdRange) {
    record->restRoomDict[1].time = 11.0f;
    record->restRoomDict[2].time = 12.0f;
    record->restRoomDict[3].time = 13.0f;
    record->restRoomDict[4].time = 14.0f;
    record->gymRoomDict[1].time = 21.0f;
    record->gymRoomDict[2].time = 22.0f;
    record->gymRoomDict[3].time = 23.0f;
    record->rukouList[0].lv = 3;  // bought
    record->rukouList[1].lv = 5;  // not bought: level 1 counts
    record->rukouList.resize(3);
    record->rukouList[2].isSHowBtnBuy = false;
    record->rukouList[2].lv = 2;
    AddRecruit(RecruitItemTypeEnum::JiaGong, 1.0f);  // processing boost doubles 306-359 and stations
    AddRecruit(RecruitItemTypeEnum::Enter, 0.5f);    // entrance boost for 301-305
    struct Case {
        int id;
        float expected;
    };
    const Case cases[] = {
        {1, 3.0f},                                  // 6 / 2
        {2, 12.0f},                                 // not built: the default
        {101, 11.0f}, {102, 12.0f}, {103, 13.0f},
        {104, 12.0f},                               // the default, not lounge 4
        {201, 21.0f}, {202, 22.0f},
        {203, 12.0f},                               // the default, not gym 3
        {301, 60.0f / (1.5f * (6.0f + 2.0f * 0.6f))},
        {302, 60.0f / (1.5f * 6.0f)},
        {303, 60.0f / (1.5f * (6.0f + 1.0f * 0.6f))},
        {304, 60.0f / (1.5f * 6.0f)},               // no such entrance yet
        {306, 60.0f / (2.0f * 6.0f)},
        {359, 60.0f / (2.0f * 6.0f)},
        {360, 12.0f}, {0, 12.0f}, {-5, 12.0f}, {10, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(hub->GetProgressTime(c.id), c.expected);
    }
    record->restRoomDict[1].time = -4.0f;
    EXPECT_EQ(hub->GetProgressTime(101), 0.0f);  // never below 0
}

// Every seat of a room not bought yet asks for its time; the missing record is said once.
TEST_F(StationEconomyTest, AMissingRoomRecordIsLoggedOnce) {
    record->restRoomDict.clear();
    gh::LogCapture log;
    for (int i = 0; i < 50; ++i) hub->GetProgressTime(102);
    EXPECT_EQ(log.Count("no room record for 102"), 1);
}

TEST_F(StationEconomyTest, TopLevelTimes) {
    auto lounge = BuildingRow("休息室1");
    lounge->value2 = 20;
    lounge->maxLV = 10;
    auto gym = BuildingRow("健身房1");
    gym->value2 = 30;
    gym->maxLV = 2;
    auto entrance = BuildingRow("入口1");
    entrance->maxLV = 10;
    table->JianZhuData = {lounge, gym, entrance};
    UseTable();
    EXPECT_EQ(hub->GetMaxLevelProgressTime(1), 6.0f - 0.3f * 9.0f);
    EXPECT_EQ(hub->GetMaxLevelProgressTime(104), 20.0f * EconomyMath::Pow(0.95f, 10.0f));
    EXPECT_EQ(hub->GetMaxLevelProgressTime(203), 30.0f * EconomyMath::Pow(0.95f, 2.0f));
    EXPECT_EQ(hub->GetMaxLevelProgressTime(350), 60.0f / (6.0f + 9.0f * 0.6f));
    EXPECT_EQ(hub->GetMaxLevelProgressTime(105), 12.0f);
    EXPECT_EQ(hub->GetMaxLevelProgressTime(2), 12.0f);  // no station record
}

TEST_F(StationEconomyTest, BoostLookUps) {
    EXPECT_EQ(hub->GetNPCSpeed(), 4.0f);
    EXPECT_EQ(hub->GetTempWorkerCount(), 0);
    EXPECT_EQ(hub->GetCarShareProbability(), 0);
    EXPECT_EQ(hub->GetShopHighEffectValue(), 0.0f);
    EXPECT_FALSE(hub->DoesProgressImmediately(1));

    AddShopItem(1, "轮胎收益", 0.7f);  // station 2 is not built
    AddShopItem(2, "底盘收益", 0.2f);
    AddShopItem(3, "移动", 0.5f);      // the walk-speed boost is item 3
    AddShopItem(5, "底盘收益", 0.9f);  // a later match is not read
    AddShopItem(6, "招聘", 0.3f);
    AddShopItem(8, "多人", 0.25f);
    AddRecruit(RecruitItemTypeEnum::Move, 0.25f);
    AddRecruit(RecruitItemTypeEnum::TmpWorker, 2.7f);
    AddRecruit(RecruitItemTypeEnum::InstanceEnter, 1.0f);
    AddRecruit(RecruitItemTypeEnum::Enter, 0.4f);

    EXPECT_EQ(hub->GetShopShouYiItem(1), 0.2f);
    EXPECT_EQ(hub->GetShopShouYiItem(2), 0.0f);
    EXPECT_EQ(hub->GetShopShouYiItem(12), 0.0f);
    EXPECT_EQ(hub->GetShopPorgressItem(1), 0.0f);
    EXPECT_EQ(hub->GetShopHighEffectValue(), 0.3f);
    EXPECT_EQ(hub->GetCarShareProbability(), 25);
    EXPECT_EQ(hub->GetNPCSpeed(), (1.5f + 0.25f) * 4.0f);
    EXPECT_EQ(hub->GetTempWorkerCount(), 2);
    EXPECT_EQ(hub->GetRecruitItem(301), 0.4f);
    EXPECT_EQ(hub->GetRecruitItem(306), 0.0f);  // the processing boost, not bought
    EXPECT_TRUE(hub->DoesProgressImmediately(305));
    EXPECT_FALSE(hub->DoesProgressImmediately(306));
    EXPECT_EQ(hub->RuKouPassThroughPerMin(3.0f, 301), (6.0f + 2.0f * 0.6f) * 1.4f);

    record->shopDict.reset();  // no shop table at all
    EXPECT_EQ(hub->GetShopShouYiItem(1), 0.0f);
    EXPECT_EQ(hub->GetShopHighEffectValue(), 0.0f);
    EXPECT_EQ(hub->GetNPCSpeed(), (1.0f + 0.25f) * 4.0f);
}

TEST_F(StationEconomyTest, ArrivalIntervals) {
    EXPECT_EQ(hub->GetCarSpawnTime(), 60.0f / (3.0f + 1.6f));
    EXPECT_EQ(hub->GetPassengerSpawnTime(), 60.0f / (2.0f + 1.7f));
    record->parkLot.lvEnter = 4;
    EXPECT_EQ(hub->GetCarSpawnTime(), 60.0f / (3.0f + 4.0f * 1.6f));
}

}  // namespace
