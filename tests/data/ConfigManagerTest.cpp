#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"

namespace {

std::shared_ptr<UpgradeCanavsConfigData> Upgrade(std::string name, int idXL, int maxLV = 10) {
    auto r = std::make_shared<UpgradeCanavsConfigData>();
    r->nameDaLei = std::move(name);
    r->idXL = idXL;
    r->minLV = idXL * 10 - 9;
    r->maxLV = maxLV;
    return r;
}

// Makes `table` current and runs ConfigManager::Init over it.
ConfigManager& InitWith(std::shared_ptr<Table> table) {
    table->BuildIndexes();
    OxTable::Instance().GameTable = table;
    auto& config = ConfigManager::Instance();
    config.Init();
    return config;
}

std::shared_ptr<Table> ThreeStations() {
    auto t = std::make_shared<Table>();
    for (int i = 1; i <= 3; ++i)
        t->UpgradeCanavsConfigData.push_back(Upgrade("底盘", i, i == 3 ? -1 : i * 10));
    for (int i = 1; i <= 2; ++i) t->UpgradeCanavsConfigData.push_back(Upgrade("轮胎", i, i == 2 ? -1 : 10));
    t->UpgradeCanavsConfigData.push_back(Upgrade("车架", 1, 10));
    auto jz = std::make_shared<JianZhuData>();
    jz->buildName = "入口1";
    jz->value1 = 5000;
    t->JianZhuData.push_back(jz);
    auto popup = std::make_shared<PopupData>();
    popup->type = "ad4";
    popup->ID = 2;
    t->PopupData.push_back(popup);
    auto anim = std::make_shared<AnimMachineData>();
    anim->id = 2;
    anim->animTime = 2.5f;
    t->AnimMachineData.push_back(anim);
    return t;
}

}  // namespace

TEST(ConfigManager, InitTakesTheCurrentTableAndGroupsUpgradeRows) {
    auto table = ThreeStations();
    auto& config = InitWith(table);
    EXPECT_EQ(config.config, table);
    ASSERT_EQ(config.allUpgradeItemData.size(), 3u);
    EXPECT_EQ(config.allUpgradeItemData.at("底盘").size(), 3u);
    EXPECT_EQ(config.GetUpgradeItemData("底盘", 2), table->UpgradeCanavsConfigData[1]);
    EXPECT_EQ(config.GetUpgradeItemData("轮胎", 1), table->UpgradeCanavsConfigData[3]);
    EXPECT_EQ(config.GetUpgradeItemData("底盘", 4), nullptr);  // past the last row
    EXPECT_EQ(config.GetUpgradeItemData("门窗", 1), nullptr);
    EXPECT_EQ(config.GetUpgradeLastItemData("车架"), table->UpgradeCanavsConfigData[5]);
    EXPECT_EQ(config.GetUpgradeLastItemData("门窗"), nullptr);
    EXPECT_TRUE(config.CanClickBuildItem(3));
    EXPECT_FALSE(config.CanClickBuildItem(4));
}

TEST(ConfigManager, OpenEndedLastRowReadsAsOneThousandForEveryReader) {
    auto table = ThreeStations();
    auto& config = InitWith(table);
    // Before any call of GetUpgradeLastItemData, every reader already sees 1000.
    EXPECT_EQ(table->UpgradeCanavsConfigData[2]->maxLV, 1000);
    EXPECT_EQ(config.GetUpgradeItemData("底盘", 3)->maxLV, 1000);
    EXPECT_EQ(config.GetUpgradeLastItemData("底盘")->maxLV, 1000);
    EXPECT_EQ(config.GetUpgradeLastItemData("轮胎")->maxLV, 1000);
    EXPECT_EQ(config.GetUpgradeItemData("底盘", 1)->maxLV, 10);  // other rows unchanged
}

TEST(ConfigManager, BrokenUpgradeListsDoNotCrashTheGrouping) {
    gh::LogCapture log;
    auto& config = InitWith(std::make_shared<Table>());
    EXPECT_TRUE(config.allUpgradeItemData.empty());
    EXPECT_FALSE(config.CanClickBuildItem(1));
    EXPECT_TRUE(config.CanClickBuildItem(0));
    EXPECT_EQ(config.GetUpgradeLastItemData("底盘"), nullptr);

    auto t = std::make_shared<Table>();
    t->UpgradeCanavsConfigData = {Upgrade("底盘", 2), Upgrade("底盘", 3, -1),  // no row 1
                                  Upgrade("轮胎", 1), Upgrade("轮胎", 1, 20),  // row 1 twice
                                  Upgrade("底盘", 1)};                         // a second run
    InitWith(t);
    EXPECT_EQ(config.allUpgradeItemData.size(), 2u);
    EXPECT_EQ(config.allUpgradeItemData.at("底盘").size(), 3u);
    EXPECT_EQ(config.GetUpgradeItemData("轮胎", 1)->maxLV, 20);
    EXPECT_EQ(config.GetUpgradeLastItemData("底盘")->idXL, 3);
    EXPECT_EQ(config.GetUpgradeLastItemData("底盘")->maxLV, 1000);
    EXPECT_TRUE(log.Contains("upgrade row 1 of 轮胎 comes twice"));
    EXPECT_TRUE(log.Contains("upgrade rows of 底盘 are split in two runs"));

    // The last row is the one numbered like the row count: rows 3 and 4 have no row 2.
    t->UpgradeCanavsConfigData = {Upgrade("引擎", 3), Upgrade("引擎", 4, -1)};
    InitWith(t);
    EXPECT_EQ(config.GetUpgradeLastItemData("引擎"), nullptr);
    EXPECT_EQ(config.GetUpgradeItemData("引擎", 4)->maxLV, -1);
    EXPECT_TRUE(log.Contains("upgrade rows of 引擎 have no row 1"));
    EXPECT_TRUE(log.Contains("upgrade rows of 引擎 have no last row 2"));
}

TEST(ConfigManager, TableLookUps) {
    auto& config = InitWith(ThreeStations());
    ASSERT_NE(config.GetJianZhuConfig("入口1"), nullptr);
    EXPECT_EQ(config.GetJianZhuConfig("入口1")->value1, 5000.0f);
    EXPECT_EQ(config.GetJianZhuConfig("入口2"), nullptr);
    EXPECT_EQ(config.GetPopupData("ad4")->ID, 2);
    EXPECT_EQ(config.GetPopupData("ad1"), nullptr);
    EXPECT_EQ(config.GetAniMachineTime(2), 2.5f);
    gh::LogCapture log;
    EXPECT_EQ(config.GetAniMachineTime(9), 0.0f);
    EXPECT_TRUE(log.Contains("no clip length for station 9"));
}

TEST(ConfigManager, ServerCoinRewards) {
    auto& config = ConfigManager::Instance();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::int64_t expected;
    };
    const Case cases[] = {
        {12.75, 12},
        {0.0, 0},
        {-1.0, -1},
        {-0.5, -1},
        {-3.0, -1},
        {std::nan(""), -1},
        {inf, -1},
        {-inf, -1},
        {1e30, 9000000000000000000},
        {9.5e18, 9000000000000000000},
        {123456789012.9, 123456789012},
    };
    gh::LogCapture log;
    for (const auto& c : cases) {
        config.ad2Num = c.value;
        config.ad3Num = c.value;
        EXPECT_EQ(config.GetAD2ByServer(), c.expected) << c.value;
        EXPECT_EQ(config.GetAD3ByServer(), c.expected) << c.value;
    }
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "ad2: no server value (-1)"));
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "ad3: no server value (-1)"));
    config.ad1Num = 117.5;
    EXPECT_EQ(config.GetAD1ByServer(), 117.5);
    config.ad1Num = config.ad2Num = config.ad3Num = 0;
}

TEST(ConfigManager, FixedNumbers) {
    auto& c = ConfigManager::Instance();
    EXPECT_EQ(ConfigManager::Offline_Award_Interval, 300);
    EXPECT_EQ(ConfigManager::Offline_Award_MaxTime, 7200);
    EXPECT_EQ(ConfigManager::maxTaskID, 377);
    EXPECT_EQ(ConfigManager::newSceneMoney, 1000000000000000);
    EXPECT_EQ(ConfigManager::popIntervalAD4, 1800);
    EXPECT_EQ(ConfigManager::minGetRangeMax, 421);
    EXPECT_EQ(c.LiuShuiXianNumMax, 4);
    EXPECT_EQ(c.pathUpgradeXL, "ui/图标/");
    EXPECT_EQ(c.guidnOShowDialogIDList.size(), 17u);
    EXPECT_EQ(c.guidnOShowDialogIDList.back(), 203);
}

TEST(ConfigManager, BridgeValuesAreAskedOnFirstUseOnly) {
    int asked = 0;
    ConfigManager::SetBridgeProviders(
        [&] {
            ++asked;
            return std::string("com.example.gearhaven");
        },
        [] { return std::string("pos-7"); });
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ConfigManager::Pkg(), "com.example.gearhaven");
    EXPECT_EQ(ConfigManager::Pkg(), "com.example.gearhaven");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ConfigManager::CodeId(), "pos-7");

    ConfigManager::SetBridgeProviders(nullptr, nullptr);
    gh::LogCapture log;
    EXPECT_EQ(ConfigManager::Pkg(), "");
    EXPECT_TRUE(log.Contains("Pkg asked before the bridge is set"));

    int map = 2;
    ConfigManager::SetSceneIdProvider([&] { return map; });
    EXPECT_EQ(ConfigManager::sceneId(), 2);
    map = 1;
    EXPECT_EQ(ConfigManager::sceneId(), 1);
    ConfigManager::SetSceneIdProvider(nullptr);
}

TEST(ConfigManager, BuiltMapTablesGroupEveryStation) {
    auto& ox = OxTable::Instance();
    ASSERT_TRUE(ox.Init("GameTableK2"));
    auto& config = ConfigManager::Instance();
    config.Init();
    EXPECT_EQ(config.config, ox.GameTable);
    const auto stations = ox.GameTable->BuildCanavsConfigData.size();
    EXPECT_TRUE(config.CanClickBuildItem(static_cast<std::int32_t>(stations)));
    EXPECT_FALSE(config.CanClickBuildItem(static_cast<std::int32_t>(stations + 1)));
    for (const auto& build : ox.GameTable->BuildCanavsConfigData) {
        ASSERT_NE(config.GetUpgradeItemData(build->nameK, 1), nullptr) << build->nameK;
        EXPECT_EQ(config.GetUpgradeLastItemData(build->nameK)->maxLV, 1000) << build->nameK;
    }
    EXPECT_NE(config.GetJianZhuConfig("停车场"), nullptr);
    EXPECT_NE(config.GetPopupData("ad1"), nullptr);
}
