#include "tests/content/balance/BalanceRules.h"

#include <cmath>

#include "src/data/ConfigManager.h"

namespace {

gh::BigInt Coins(double v) {
    return gh::BigInt::TryFromDouble(v).value_or(gh::BigInt(0));
}

float Powf(float base, float exponent) {
    return std::pow(base, exponent);
}

}  // namespace

float BalanceRules::DanJianFloat(std::int32_t lv, const UpgradeCanavsConfigData& C) {
    if (C.maxLV == -1) lv = C.minLV;
    float g = 1.0f;
    for (std::int32_t i = 1; i <= C.idXL; ++i) {
        auto row = ConfigManager::Instance().GetUpgradeItemData(C.nameDaLei, i);
        if (row) g *= row->value10 + 1.0f;
    }
    return g * (C.value2 + C.value3 * static_cast<float>(lv - 1));
}

gh::BigInt BalanceRules::GetUpgradeCanavsDanJian(std::int32_t lv, const UpgradeCanavsConfigData& C) {
    return Coins(DanJianFloat(lv, C));
}

float BalanceRules::GetUpgradeCanavLVCost(std::int32_t lv, const UpgradeCanavsConfigData& F) {
    return F.value1 * Powf(1.02f, static_cast<float>(lv - 1));
}

float BalanceRules::LVCost2Float(std::int32_t lv, const UpgradeCanavsConfigData& C,
                                 const UpgradeCanavsConfigData& F) {
    if (C.maxLV == -1) lv = C.minLV;
    return F.value1 * Powf(1.0205f, static_cast<float>(lv - 1));
}

gh::BigInt BalanceRules::GetUpgradeCanavLVCost2(std::int32_t lv, const UpgradeCanavsConfigData& C,
                                                const UpgradeCanavsConfigData& F) {
    return Coins(LVCost2Float(lv, C, F));
}

float BalanceRules::BuyCostFloat(std::int32_t n, const UpgradeCanavsConfigData& F) {
    return (F.value4 * 100.0f) * Powf(1.02f, static_cast<float>((n - 1) * 250));
}

gh::BigInt BalanceRules::GetUpgradeCanavBuyCost(std::int32_t n, const UpgradeCanavsConfigData& F) {
    return Coins(BuyCostFloat(n, F));
}

double BalanceRules::RJCostDouble(std::int32_t lv, const UpgradeCanavsConfigData& F) {
    const float h = static_cast<float>(lv) * 0.5f;
    const double c = std::ceil(static_cast<double>(h));
    const double f = std::floor(static_cast<double>(h));
    const float r = (F.value9 * 20.0f) / F.value8;
    const double b = c * 50.0 * static_cast<double>(F.value7) * static_cast<double>(r);
    const double p = std::pow(static_cast<double>(1.02f), (f + lv) * 50.0 - 1.0);
    return std::ceil(p * b / 100.0) * 100.0;
}

gh::BigInt BalanceRules::GetUpgradeCanavRJCost(std::int32_t lv, const UpgradeCanavsConfigData& F) {
    return Coins(RJCostDouble(lv, F));
}

float BalanceRules::WorkSeconds(std::int32_t lv, const UpgradeCanavsConfigData& F) {
    return F.value8 - F.value9 * static_cast<float>(lv - 1);
}

float BalanceRules::RestUpgradeCost(const JianZhuData& row, std::int32_t lv) {
    return row.value1 * Powf(1.91f, static_cast<float>(lv - 1));
}

float BalanceRules::GymUpgradeCost(const JianZhuData& row, std::int32_t lv) {
    return row.value1 * Powf(1.91f, static_cast<float>(lv - 1));
}

float BalanceRules::RestBuyCost(const JianZhuData& row, std::int32_t n, std::int32_t map) {
    if (map == 1) return row.value4 * Powf(10.0f, static_cast<float>(n));
    if (map == 2) return row.value4 * Powf(1000.0f, static_cast<float>(n));
    return 0.0f;
}

float BalanceRules::GymBuy(const JianZhuData& row, std::int32_t n) {
    return row.value4 * Powf(10.0f, static_cast<float>(n));
}

float BalanceRules::RestLineCost(const JianZhuData& row, std::int32_t k) {
    return row.value7 * Powf(10.0f, static_cast<float>(k));
}

float BalanceRules::GYSLevelUpCost(std::int32_t lv) {
    return Powf(2.25f, static_cast<float>(lv - 1)) * 100.0f;
}

float BalanceRules::RuKouUpgradeCost(const JianZhuData& row, std::int32_t lv) {
    return row.value2 * Powf(1.565f, static_cast<float>(lv - 1));
}

namespace {
float ByMap(float v, std::int32_t map) {
    return map == 1 ? v * 100.0f : map == 2 ? v * 1000.0f : 0.0f;
}
}  // namespace

float BalanceRules::TCCUpgradeTccCost(std::int32_t lv, std::int32_t map) {
    return ByMap(Powf(20.1f, static_cast<float>(lv - 1)), map);
}

float BalanceRules::TCCUpgradeEnterCost(std::int32_t lv, std::int32_t map) {
    return ByMap(Powf(4.2f, static_cast<float>(lv - 1)), map);
}

float BalanceRules::TCCUpgradeEnterWokerCost(std::int32_t lv, std::int32_t map) {
    return ByMap(Powf(3.5f, static_cast<float>(lv - 1)), map);
}
