#include "src/state/RuleManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/data/ConfigManager.h"
#include "src/framework/OxNumber.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"

namespace {

constexpr float kNoCost = std::numeric_limits<float>::max();  // a float cost out of reach

// lv - 1 and the like, taken to float before a power.
float F(std::int64_t v) {
    return static_cast<float>(v);
}

float Powf(float base, float exponent) {
    return EconomyMath::Pow(base, exponent);
}

bool Missing(const void* row, std::string_view what) {
    if (row) return false;
    gh::Log::Error(std::string(what) + ": no table row");
    return true;
}

// The current map's number; 0 (no map-dependent price) without a hub.
std::int32_t CurrentMap(std::string_view what) {
    const GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveMultiDomain) return hub->saveMultiDomain->sceneNum;
    gh::Log::Error(std::string(what) + ": no game state, map unknown");
    return 0;
}

// A car-park cost: base^(lv-1) × 100 on map 1, × 1000 on map 2, 0 elsewhere.
gh::BigInt ParkCost(float base, std::int32_t lv, std::string_view what) {
    const std::int32_t map = CurrentMap(what);
    const float scale = map == 1 ? 100.0f : map == 2 ? 1000.0f : 0.0f;
    if (scale == 0.0f) return gh::BigInt();
    return EconomyMath::ToCoins(Powf(base, F(std::int64_t{lv} - 1)) * scale, what);
}

// row.value × base^exponent for a building cost.
gh::BigInt BuildingCost(const JianZhuData* row, float JianZhuData::*value, float base, std::int64_t exponent,
                        std::string_view what) {
    if (Missing(row, what)) return EconomyMath::Unaffordable();
    return EconomyMath::ToCoins(row->*value * Powf(base, F(exponent)), what);
}

}  // namespace

// ---- stations ----

gh::BigInt RuleManager::GetUpgradeCanavsDanJian(std::int32_t lv, const UpgradeCanavsConfigData* C) {
    constexpr std::string_view what = "RuleManager.GetUpgradeCanavsDanJian";
    if (Missing(C, what)) return gh::BigInt();
    if (C->maxLV == -1) lv = C->minLV;
    float g = 1.0f;
    if (C->idXL >= 1) {
        const auto& groups = ConfigManager::Instance().allUpgradeItemData;
        auto group = groups.find(C->nameDaLei);
        if (group == groups.end()) {
            gh::Log::Error(std::string(what) + ": no upgrade rows of " + C->nameDaLei);
            return gh::BigInt();
        }
        auto it = group->second.lower_bound(1);
        for (std::int32_t i = 1; i <= C->idXL; ++i, ++it) {
            if (it == group->second.end() || it->first != i) {
                gh::Log::Error(std::string(what) + ": no upgrade row " + std::to_string(i) + " of " +
                               C->nameDaLei);
                return gh::BigInt();
            }
            g = g * (it->second->value10 + 1.0f);
        }
    }
    const float price = g * (C->value2 + C->value3 * F(std::int64_t{lv} - 1));
    return EconomyMath::ToCoins(price, what);
}

float RuleManager::GetUpgradeCanavLVCost(std::int32_t lv, const UpgradeCanavsConfigData* /*C*/,
                                         const UpgradeCanavsConfigData* F1) {
    if (Missing(F1, "RuleManager.GetUpgradeCanavLVCost")) return kNoCost;
    return F1->value1 * Powf(1.02f, F(std::int64_t{lv} - 1));
}

gh::BigInt RuleManager::GetUpgradeCanavLVCost2(std::int32_t lv, const UpgradeCanavsConfigData* C,
                                               const UpgradeCanavsConfigData* F1) {
    // The shown price is the charged one, so the button never promises another amount.
    return EconomyMath::ToCoins(GetUpgradeCanavLVCost(lv, C, F1), "RuleManager.GetUpgradeCanavLVCost2");
}

gh::BigInt RuleManager::GetUpgradeCanavBuyCost(std::int32_t n, const UpgradeCanavsConfigData* /*C*/,
                                               const UpgradeCanavsConfigData* F1) {
    constexpr std::string_view what = "RuleManager.GetUpgradeCanavBuyCost";
    if (Missing(F1, what)) return EconomyMath::Unaffordable();
    const float cost = (F1->value4 * 100.0f) * Powf(1.02f, F((std::int64_t{n} - 1) * 250));
    return EconomyMath::ToCoins(cost, what);
}

gh::BigInt RuleManager::GetUpgradeCanavRJCost(std::int32_t lv, const UpgradeCanavsConfigData* /*C*/,
                                              const UpgradeCanavsConfigData* F1) {
    constexpr std::string_view what = "RuleManager.GetUpgradeCanavRJCost";
    if (Missing(F1, what)) return EconomyMath::Unaffordable();
    if (F1->value8 == 0.0f) {
        gh::Log::Error(std::string(what) + ": division by zero (base work seconds of " + F1->nameDaLei +
                       " are 0), cost out of reach");
        return EconomyMath::Unaffordable();
    }
    const float h = F(lv) * 0.5f;
    const double c = std::ceil(static_cast<double>(h));
    const double f = std::floor(static_cast<double>(h));
    const float r = (F1->value9 * 20.0f) / F1->value8;
    const double b = c * 50.0 * static_cast<double>(F1->value7) * static_cast<double>(r);
    const double p = std::pow(static_cast<double>(1.02f), (f + lv) * 50.0 - 1.0);
    const double cost = std::ceil(p * b / 100.0) * 100.0;
    return EconomyMath::ToCoins(cost, what);
}

float RuleManager::GetUpgradeCanavsNextLevelGet(const UpgradeCanavsConfigData* C) {
    constexpr std::string_view what = "RuleManager.GetUpgradeCanavsNextLevelGet";
    if (Missing(C, what)) return 0.0f;
    const std::int32_t j = C->idXL + 1 > 15 ? C->idXL : C->idXL + 1;
    auto row = ConfigManager::Instance().GetUpgradeItemData(C->nameDaLei, j);
    if (!row) {
        gh::Log::Error(std::string(what) + ": no upgrade row " + std::to_string(j) + " of " + C->nameDaLei);
        return 0.0f;
    }
    return row->value10 * 100.0f;
}

std::int32_t RuleManager::GetUpgradeCanavsCarMakeTime(std::int32_t lv, const UpgradeCanavsConfigData* /*C*/,
                                                      const UpgradeCanavsConfigData* F1) {
    constexpr std::string_view what = "RuleManager.GetUpgradeCanavsCarMakeTime";
    if (Missing(F1, what)) return 0;
    const float seconds = F1->value8 - F1->value9 * F(std::int64_t{lv} - 1);
    return EconomyMath::ToInt32(EconomyMath::Divide(60.0f, seconds, 0.0f, what), what);
}

// ---- rooms, entrances, car park ----

gh::BigInt RuleManager::GetRestUpgradeCost(const JianZhuData* row, std::int32_t lv) {
    return BuildingCost(row, &JianZhuData::value1, 1.91f, std::int64_t{lv} - 1, "RuleManager.GetRestUpgradeCost");
}

gh::BigInt RuleManager::GetGymUpgradeCost(const JianZhuData* row, std::int32_t lv) {
    return BuildingCost(row, &JianZhuData::value1, 1.91f, std::int64_t{lv} - 1, "RuleManager.GetGymUpgradeCost");
}

gh::BigInt RuleManager::GetRestBuyCost(const JianZhuData* row, std::int32_t n) {
    constexpr std::string_view what = "RuleManager.GetRestBuyCost";
    const std::int32_t map = CurrentMap(what);
    if (map == 1) return BuildingCost(row, &JianZhuData::value4, 10.0f, n, what);
    if (map == 2) return BuildingCost(row, &JianZhuData::value4, 1000.0f, n, what);
    return gh::BigInt();
}

gh::BigInt RuleManager::GetGymBuy(const JianZhuData* row, std::int32_t n) {
    return BuildingCost(row, &JianZhuData::value4, 10.0f, n, "RuleManager.GetGymBuy");
}

gh::BigInt RuleManager::GetRestLineCost(const JianZhuData* row, std::int32_t k) {
    return BuildingCost(row, &JianZhuData::value7, 10.0f, k, "RuleManager.GetRestLineCost");
}

float RuleManager::GetGymUpgradeLine(const JianZhuData* /*row*/, std::int32_t lv) {
    return F(lv) * 100.0f + 1000.0f;
}

float RuleManager::GetRestCostTime(const JianZhuData* row, const RestUIDomain& record) {
    if (Missing(row, "RuleManager.GetRestCostTime")) return 0.0f;
    return row->value2 * Powf(0.95f, F(record.lv));
}

gh::BigInt RuleManager::GetGYSLevelUpCost(const JianZhuData* /*row*/, std::int32_t lv) {
    return EconomyMath::ToCoins(Powf(2.25f, F(std::int64_t{lv} - 1)) * 100.0f, "RuleManager.GetGYSLevelUpCost");
}

float RuleManager::GetGYSHaveBox(std::int32_t lv) {
    return F(lv) * 8.0f;
}

gh::BigInt RuleManager::GetRuKouBuyCost(const JianZhuData* row, std::int32_t /*lv*/) {
    constexpr std::string_view what = "RuleManager.GetRuKouBuyCost";
    if (Missing(row, what)) return EconomyMath::Unaffordable();
    return EconomyMath::ToCoins(row->value1, what);
}

gh::BigInt RuleManager::GetRuKouUpgradeCost(const JianZhuData* row, std::int32_t lv) {
    return BuildingCost(row, &JianZhuData::value2, 1.565f, std::int64_t{lv} - 1, "RuleManager.GetRuKouUpgradeCost");
}

std::int32_t RuleManager::GetRuKouLineNumMax(const JianZhuData* row, std::int32_t lv) {
    constexpr std::string_view what = "RuleManager.GetRuKouLineNumMax";
    if (Missing(row, what)) return 0;
    return EconomyMath::ToInt32(F(row->lineNum) + F(std::int64_t{lv} - 1) * 0.307f, what);
}

gh::BigInt RuleManager::GetTCCUpgradeTccCost(const JianZhuData* /*row*/, std::int32_t lv) {
    return ParkCost(20.1f, lv, "RuleManager.GetTCCUpgradeTccCost");
}

gh::BigInt RuleManager::GetTCCUpgradeEnterCost(const JianZhuData* /*row*/, std::int32_t lv) {
    return ParkCost(4.2f, lv, "RuleManager.GetTCCUpgradeEnterCost");
}

gh::BigInt RuleManager::GetTCCUpgradeEnterWokerCost(const JianZhuData* /*row*/, std::int32_t lv) {
    return ParkCost(3.5f, lv, "RuleManager.GetTCCUpgradeEnterWokerCost");
}

float RuleManager::GetTCCEnterTime(std::int32_t lv) {
    return 3.0f + F(lv) * 1.6f;
}

float RuleManager::GetTCCWorkerTime(std::int32_t lv) {
    return 2.0f + F(lv) * 1.7f;
}

std::int32_t RuleManager::GetTCCTCW(std::int32_t lv) {
    return EconomyMath::ClampToInt32(std::int64_t{lv} * 6);
}

// ---- shop, offers, offline income ----

std::int32_t RuleManager::GetShopCostByDia(const ShopData* row, const ItemShopDomain& saved) {
    constexpr std::string_view what = "RuleManager.GetShopCostByDia";
    constexpr std::int32_t kOutOfReach = std::numeric_limits<std::int32_t>::max();
    if (Missing(row, what)) return kOutOfReach;
    const float step = row->effectMax / 10.0f;
    if (step == 0.0f) {
        gh::Log::Error(std::string(what) + ": division by zero (effectMax of shop item " + std::to_string(row->ID) +
                       " is 0), price out of reach");
        return kOutOfReach;
    }
    const std::int32_t steps = EconomyMath::ToInt32(saved.lv / step, what);
    if (steps <= 0) return 100;
    // 10 a step, 20 for the ninth.
    return EconomyMath::ClampToInt32(100 + std::int64_t{steps} * 10 + (steps >= 9 ? 10 : 0));
}

gh::BigInt RuleManager::GetPopupADawardCoin(const PopupData* /*row*/) {
    constexpr std::string_view what = "RuleManager.GetPopupADawardCoin";
    const GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) {
        gh::Log::Error(std::string(what) + ": no game state");
        return gh::BigInt();
    }
    const gh::BigInt minGet = EconomyMath::ParseCoins(hub->saveDomain->minGet, what);
    const std::int32_t s = gh::Random::Range(ConfigManager::minGetRangeMin, ConfigManager::minGetRangeMax);
    gh::BigInt award = minGet * gh::BigInt(s) / gh::BigInt(60);
    gh::Log::Warning("随机秒数:" + std::to_string(s) + "    奖励收益:" + award.ToString());
    return award;
}

std::int32_t RuleManager::GetPopupADawardDia(const PopupData* /*row*/) {
    return gh::Random::Range(101, 131);
}

gh::BigInt RuleManager::GetOfflineReward(std::int64_t seconds) {
    const gh::BigInt perSecond = EconomyMath::ToCoins(GetPerMachineSecondGet(), "RuleManager.GetOfflineReward");
    return perSecond * gh::BigInt(seconds) / gh::BigInt(3);
}

gh::BigInt RuleManager::GetOfflineADreward(const gh::BigInt& amount) {
    return amount * gh::BigInt(2);
}

gh::BigInt RuleManager::GetOfflineDiamondReward(const gh::BigInt& amount) {
    return amount * gh::BigInt(3);
}

std::string RuleManager::SaleMyCar(std::int32_t process) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub) {
        gh::Log::Error("RuleManager.SaleMyCar: no game state, car not sold");
        return "0";
    }
    if (process <= 0) {
        if (process < 0) gh::Log::Warning("RuleManager.SaleMyCar: process " + std::to_string(process) + " sells for nothing");
        return "0";
    }
    const gh::BigInt amount = hub->GetSaleMoney(process);
    hub->AddMoneyK(amount);
    std::string text = Oxbow::OxNumber::serializeNumber(amount);
    hub->MadePart(process);
    hub->AddShouYiPerMin(amount);
    return text;
}

double RuleManager::GetPerMachineSecondGet() {
    constexpr std::string_view what = "RuleManager.GetPerMachineSecondGet";
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) {
        gh::Log::Error(std::string(what) + ": no game state");
        return 0.0;
    }
    double sum = 0.0;
    for (const auto& [number, station] : hub->saveDomain->upgradeDict) {
        const double price = EconomyMath::ParseCoins(station.priceSale, what).ToDouble();
        const float seconds = hub->MachineCirleTime(station.idDL) + ConfigManager::Instance().GetAniMachineTime(station.idDL);
        if (!(seconds > 0.0f)) {
            // A station without a positive work time adds nothing rather than dividing by it.
            gh::Log::Error(std::string(what) + ": station " + std::to_string(station.idDL) +
                           " has no usable work time, left out");
            continue;
        }
        sum += price / static_cast<double>(seconds);
    }
    return sum;
}
