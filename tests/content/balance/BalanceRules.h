#pragma once
// The balance formulas the balance checks price with, named after RuleManager's. Until the game's
// RuleManager is in the tree they are computed here exactly as it computes them (single-precision
// costs, double for the software level, truncation toward zero); BalanceRules.cpp is the one file
// to point at RuleManager then. The raw float forms stay here: the range checks need the value
// before it becomes coins.

#include <cstdint>

#include "engine/platform/BigInt.h"
#include "src/data/JianZhuData.h"
#include "src/data/UpgradeCanavsConfigData.h"

struct BalanceRules {
    // Unit sale price of one car at a station whose current row is C, at part level lv.
    static gh::BigInt GetUpgradeCanavsDanJian(std::int32_t lv, const UpgradeCanavsConfigData& C);
    // Level cost charged (float; the screen truncates) and the one shown above level 9.
    static float GetUpgradeCanavLVCost(std::int32_t lv, const UpgradeCanavsConfigData& F);
    static gh::BigInt GetUpgradeCanavLVCost2(std::int32_t lv, const UpgradeCanavsConfigData& C,
                                             const UpgradeCanavsConfigData& F);
    // The next production line when the station has n, and the next software level.
    static gh::BigInt GetUpgradeCanavBuyCost(std::int32_t n, const UpgradeCanavsConfigData& F);
    static gh::BigInt GetUpgradeCanavRJCost(std::int32_t lv, const UpgradeCanavsConfigData& F);
    // Work seconds of one car at software level lv, without boosts.
    static float WorkSeconds(std::int32_t lv, const UpgradeCanavsConfigData& F);

    // The same prices as floats (double for the software level), before they become coins.
    static float DanJianFloat(std::int32_t lv, const UpgradeCanavsConfigData& C);
    static float LVCost2Float(std::int32_t lv, const UpgradeCanavsConfigData& C, const UpgradeCanavsConfigData& F);
    static float BuyCostFloat(std::int32_t n, const UpgradeCanavsConfigData& F);
    static double RJCostDouble(std::int32_t lv, const UpgradeCanavsConfigData& F);

    // Rooms, entrances, wardrobe and car park (map = the current map number), as floats.
    static float RestUpgradeCost(const JianZhuData& row, std::int32_t lv);
    static float GymUpgradeCost(const JianZhuData& row, std::int32_t lv);
    static float RestBuyCost(const JianZhuData& row, std::int32_t n, std::int32_t map);
    static float GymBuy(const JianZhuData& row, std::int32_t n);
    static float RestLineCost(const JianZhuData& row, std::int32_t k);
    static float GYSLevelUpCost(std::int32_t lv);
    static float RuKouUpgradeCost(const JianZhuData& row, std::int32_t lv);
    static float TCCUpgradeTccCost(std::int32_t lv, std::int32_t map);
    static float TCCUpgradeEnterCost(std::int32_t lv, std::int32_t map);
    static float TCCUpgradeEnterWokerCost(std::int32_t lv, std::int32_t map);
};
