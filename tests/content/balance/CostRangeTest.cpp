// Every price the tables lead to, at every level they allow (and the price still shown at the top
// level), stays within single precision: RuleManager computes it in float, and past the float
// range it would come out as the out-of-reach amount. Sale prices never fall as a station levels.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/state/EconomyMath.h"
#include "src/state/RuleManager.h"
#include "tests/content/balance/EconomyHarness.h"

namespace {

void ExpectInRange(float cost, const std::string& what) {
    EXPECT_TRUE(std::isfinite(cost) && cost >= 0.0f && cost < FLT_MAX) << what << " = " << cost;
}

void ExpectInRange(const gh::BigInt& cost, const std::string& what) {
    EXPECT_GE(cost, 0) << what;
    EXPECT_LT(cost, EconomyMath::Unaffordable()) << what << " = " << cost;
}

class CostRange : public ::testing::TestWithParam<int> {
protected:
    EconomyHarness economy{GetParam()};
    gh::LogCapture log;
    void TearDown() override {
        // A float past its range is logged as it becomes coins.
        for (const auto& [level, line] : log.Lines())
            EXPECT_EQ(level, gh::LogLevel::Info) << "a formula warned or failed: " << line;
    }
};

}  // namespace

TEST_P(CostRange, StationPricesAtEveryLevel) {
    const auto& config = ConfigManager::Instance();
    for (const auto& build : config.config->BuildCanavsConfigData) {
        const auto first = config.GetUpgradeItemData(build->nameK, 1);
        const auto last = config.GetUpgradeLastItemData(build->nameK);
        ASSERT_TRUE(first && last) << build->nameK;
        std::int32_t row = 1;
        gh::BigInt previousPrice = 0;
        for (std::int32_t lv = 1; lv <= last->maxLV; ++lv) {
            auto C = config.GetUpgradeItemData(build->nameK, row);
            const std::string at = build->nameK + " level " + std::to_string(lv);
            ExpectInRange(RuleManager::GetUpgradeCanavLVCost(lv, C.get(), first.get()), at + " level cost");
            ExpectInRange(RuleManager::GetUpgradeCanavLVCost2(lv, C.get(), first.get()),
                          at + " shown level cost");
            const gh::BigInt price = RuleManager::GetUpgradeCanavsDanJian(lv, C.get());
            ExpectInRange(price, at + " sale price");
            EXPECT_GE(price, previousPrice) << at;
            previousPrice = price;
            if (lv >= C->maxLV && config.GetUpgradeItemData(build->nameK, row + 1)) ++row;
        }
        for (std::int32_t n = 1; n <= config.LiuShuiXianNumMax; ++n)
            ExpectInRange(RuleManager::GetUpgradeCanavBuyCost(n, first.get(), first.get()),
                          build->nameK + " line " + std::to_string(n));
        for (std::int32_t lv = 1; lv <= config.ruanjianLVMax; ++lv)
            ExpectInRange(RuleManager::GetUpgradeCanavRJCost(lv, first.get(), first.get()),
                          build->nameK + " software " + std::to_string(lv));
    }
}

TEST_P(CostRange, RoomEntranceWardrobeAndCarParkPrices) {
    const auto& config = ConfigManager::Instance();
    for (const auto& row : config.config->JianZhuData) {
        const std::string& name = row->buildName;
        const auto* r = row.get();
        for (std::int32_t lv = 1; lv <= row->maxLV; ++lv) {
            const std::string at = name + " level " + std::to_string(lv);
            if (name.starts_with("休息室")) ExpectInRange(RuleManager::GetRestUpgradeCost(r, lv), at);
            if (name.starts_with("健身房")) ExpectInRange(RuleManager::GetGymUpgradeCost(r, lv), at);
            if (name.starts_with("入口")) ExpectInRange(RuleManager::GetRuKouUpgradeCost(r, lv), at);
            if (name == "更衣室") ExpectInRange(RuleManager::GetGYSLevelUpCost(r, lv), at);
        }
        for (std::int32_t n = 0; n <= row->yinShuiJi; ++n) {
            const std::string at = name + " unit " + std::to_string(n + 1);
            if (name.starts_with("休息室")) ExpectInRange(RuleManager::GetRestBuyCost(r, n), at);
            if (name.starts_with("健身房")) ExpectInRange(RuleManager::GetGymBuy(r, n), at);
        }
        if (name.starts_with("休息室"))
            for (std::int32_t k = 0; k <= static_cast<std::int32_t>(row->value8); ++k)
                ExpectInRange(RuleManager::GetRestLineCost(r, k),
                              name + " queue place " + std::to_string(k + 1));
        if (name.starts_with("入口")) ExpectInRange(RuleManager::GetRuKouBuyCost(r, 1), name + " purchase");
    }
    auto maxOf = [&](const char* name) {
        auto row = FindRow(config.config->ConfigMaxLvDataBynameK, name);
        return row ? row->MaxLv : 0;
    };
    const auto park = config.GetJianZhuConfig("停车场");
    for (std::int32_t lv = 1; lv <= maxOf("停车场"); ++lv)
        ExpectInRange(RuleManager::GetTCCUpgradeTccCost(park.get(), lv),
                      "car park level " + std::to_string(lv));
    for (std::int32_t lv = 1; lv <= maxOf("停车场车流量"); ++lv)
        ExpectInRange(RuleManager::GetTCCUpgradeEnterCost(park.get(), lv),
                      "car flow level " + std::to_string(lv));
    for (std::int32_t lv = 1; lv <= maxOf("停车场人流量"); ++lv)
        ExpectInRange(RuleManager::GetTCCUpgradeEnterWokerCost(park.get(), lv),
                      "walk-in level " + std::to_string(lv));
}

TEST_P(CostRange, BuildPricesAndTaskRewards) {
    const auto& config = ConfigManager::Instance();
    for (const auto& build : config.config->BuildCanavsConfigData)
        ExpectInRange(gh::BigInt::Parse(build->cost), "building " + build->nameK);
    for (const auto& task : config.config->TaskData) {
        ExpectInRange(task->Reward, "task " + std::to_string(task->ID));
        if (task->MoneyType != 1) {
            EXPECT_EQ(task->Reward, std::trunc(task->Reward))
                << "task " << task->ID << " pays whole diamonds";
            EXPECT_LE(task->Reward, 1000.0f) << "task " << task->ID;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothMaps, CostRange, ::testing::Values(1, 2));
