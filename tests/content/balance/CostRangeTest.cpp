// Every price the tables lead to, at every level they allow (and the price still shown at the top
// level), stays finite in single precision, and the sale prices never fall as a station levels up.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "tests/content/balance/BalanceRules.h"

namespace {

void ExpectInRange(double cost, const std::string& what) {
    EXPECT_TRUE(std::isfinite(cost) && cost >= 0.0 && cost < static_cast<double>(FLT_MAX)) << what << " = " << cost;
}

class CostRange : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(OxTable::Instance().Init("GameTableK" + std::to_string(GetParam())));
        ConfigManager::Instance().Init();
    }
    int map() const { return GetParam(); }
};

}  // namespace

TEST_P(CostRange, StationPricesAtEveryLevel) {
    const auto& config = ConfigManager::Instance();
    for (const auto& build : config.config->BuildCanavsConfigData) {
        const auto first = config.GetUpgradeItemData(build->nameK, 1);
        const auto last = config.GetUpgradeLastItemData(build->nameK);
        ASSERT_TRUE(first && last) << build->nameK;
        std::int32_t row = 1;
        float previousPrice = 0.0f;
        for (std::int32_t lv = 1; lv <= last->maxLV; ++lv) {
            auto C = config.GetUpgradeItemData(build->nameK, row);
            const std::string at = build->nameK + " level " + std::to_string(lv);
            ExpectInRange(BalanceRules::GetUpgradeCanavLVCost(lv, *first), at + " level cost");
            ExpectInRange(BalanceRules::LVCost2Float(lv, *C, *first), at + " shown level cost");
            const float price = BalanceRules::DanJianFloat(lv, *C);
            ExpectInRange(price, at + " sale price");
            EXPECT_GE(price, previousPrice) << at;
            previousPrice = price;
            if (lv >= C->maxLV && config.GetUpgradeItemData(build->nameK, row + 1)) ++row;
        }
        for (std::int32_t n = 1; n <= config.LiuShuiXianNumMax; ++n)
            ExpectInRange(BalanceRules::BuyCostFloat(n, *first), build->nameK + " line " + std::to_string(n));
        for (std::int32_t lv = 1; lv <= config.ruanjianLVMax; ++lv)
            ExpectInRange(BalanceRules::RJCostDouble(lv, *first), build->nameK + " software " + std::to_string(lv));
    }
}

TEST_P(CostRange, RoomEntranceWardrobeAndCarParkPrices) {
    const auto& config = ConfigManager::Instance();
    for (const auto& row : config.config->JianZhuData) {
        const std::string& name = row->buildName;
        for (std::int32_t lv = 1; lv <= row->maxLV; ++lv) {
            const std::string at = name + " level " + std::to_string(lv);
            if (name.starts_with("休息室")) ExpectInRange(BalanceRules::RestUpgradeCost(*row, lv), at);
            if (name.starts_with("健身房")) ExpectInRange(BalanceRules::GymUpgradeCost(*row, lv), at);
            if (name.starts_with("入口")) ExpectInRange(BalanceRules::RuKouUpgradeCost(*row, lv), at);
            if (name == "更衣室") ExpectInRange(BalanceRules::GYSLevelUpCost(lv), at);
        }
        for (std::int32_t n = 0; n <= row->yinShuiJi; ++n) {
            const std::string at = name + " unit " + std::to_string(n + 1);
            if (name.starts_with("休息室")) ExpectInRange(BalanceRules::RestBuyCost(*row, n, map()), at);
            if (name.starts_with("健身房")) ExpectInRange(BalanceRules::GymBuy(*row, n), at);
        }
        for (std::int32_t k = 0; k <= static_cast<std::int32_t>(row->value8); ++k)
            ExpectInRange(BalanceRules::RestLineCost(*row, k), name + " queue place " + std::to_string(k + 1));
    }
    auto maxOf = [&](const char* name) {
        auto row = FindRow(config.config->ConfigMaxLvDataBynameK, name);
        return row ? row->MaxLv : 0;
    };
    for (std::int32_t lv = 1; lv <= maxOf("停车场"); ++lv)
        ExpectInRange(BalanceRules::TCCUpgradeTccCost(lv, map()), "car park level " + std::to_string(lv));
    for (std::int32_t lv = 1; lv <= maxOf("停车场车流量"); ++lv)
        ExpectInRange(BalanceRules::TCCUpgradeEnterCost(lv, map()), "car flow level " + std::to_string(lv));
    for (std::int32_t lv = 1; lv <= maxOf("停车场人流量"); ++lv)
        ExpectInRange(BalanceRules::TCCUpgradeEnterWokerCost(lv, map()), "walk-in level " + std::to_string(lv));
}

TEST_P(CostRange, TaskRewardsAreWholeCoinAmounts) {
    for (const auto& task : ConfigManager::Instance().config->TaskData) {
        ExpectInRange(task->Reward, "task " + std::to_string(task->ID));
        if (task->MoneyType != 1) {
            EXPECT_EQ(task->Reward, std::trunc(task->Reward)) << "task " << task->ID << " pays whole diamonds";
            EXPECT_LE(task->Reward, 1000.0f) << "task " << task->ID;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothMaps, CostRange, ::testing::Values(1, 2));
