#pragma once
// RuleManager: the balance formulas, stateless and static. Prices, upgrade costs, rates and
// rewards over table rows, levels and the current map's record; the sale of a finished car; the
// offline income. Costs are computed in single-precision float (powers as float powers of float
// constants), the software-level cost alone in double, and every result that becomes coins or an
// int goes through EconomyMath. Rows are passed as pointers: a missing row is logged and the
// formula answers its guarded value (0 for prices, gains and times; EconomyMath::Unaffordable for
// a cost, so that nothing becomes free).

#include <cstdint>
#include <string>

#include "engine/platform/BigInt.h"
#include "src/data/JianZhuData.h"
#include "src/data/PopupData.h"
#include "src/data/ShopData.h"
#include "src/data/UpgradeCanavsConfigData.h"
#include "src/state/ItemShopDomain.h"
#include "src/state/RestUIDomain.h"

class RuleManager {
public:
    RuleManager() = delete;

    // ---- stations; C is the station's current upgrade row, F its row 1 ----
    // Unit sale price of one car at the station's part level lv.
    static gh::BigInt GetUpgradeCanavsDanJian(std::int32_t lv, const UpgradeCanavsConfigData* C);
    // Level cost tested and charged (the caller truncates it to coins).
    static float GetUpgradeCanavLVCost(std::int32_t lv, const UpgradeCanavsConfigData* C,
                                       const UpgradeCanavsConfigData* F);
    // Level cost shown on the level button: exactly the charged cost, in coins.
    static gh::BigInt GetUpgradeCanavLVCost2(std::int32_t lv, const UpgradeCanavsConfigData* C,
                                             const UpgradeCanavsConfigData* F);
    // Cost of the next production line when the station has n lines.
    static gh::BigInt GetUpgradeCanavBuyCost(std::int32_t n, const UpgradeCanavsConfigData* C,
                                             const UpgradeCanavsConfigData* F);
    // Cost of the next software level at software level lv (computed in double).
    static gh::BigInt GetUpgradeCanavRJCost(std::int32_t lv, const UpgradeCanavsConfigData* C,
                                            const UpgradeCanavsConfigData* F);
    // Gain of the next series item in percent.
    static float GetUpgradeCanavsNextLevelGet(const UpgradeCanavsConfigData* C);
    // Cars per minute of one line at software level lv.
    static std::int32_t GetUpgradeCanavsCarMakeTime(std::int32_t lv, const UpgradeCanavsConfigData* C,
                                                    const UpgradeCanavsConfigData* F);

    // ---- rooms, entrances, car park; row is the building's row ----
    static gh::BigInt GetRestUpgradeCost(const JianZhuData* row, std::int32_t lv);
    static gh::BigInt GetGymUpgradeCost(const JianZhuData* row, std::int32_t lv);
    static gh::BigInt GetRestBuyCost(const JianZhuData* row, std::int32_t n);
    static gh::BigInt GetGymBuy(const JianZhuData* row, std::int32_t n);
    static gh::BigInt GetRestLineCost(const JianZhuData* row, std::int32_t k);
    static float GetGymUpgradeLine(const JianZhuData* row, std::int32_t lv);
    static float GetRestCostTime(const JianZhuData* row, const RestUIDomain& record);
    static gh::BigInt GetGYSLevelUpCost(const JianZhuData* row, std::int32_t lv);
    static float GetGYSHaveBox(std::int32_t lv);
    static gh::BigInt GetRuKouBuyCost(const JianZhuData* row, std::int32_t lv);
    static gh::BigInt GetRuKouUpgradeCost(const JianZhuData* row, std::int32_t lv);
    static std::int32_t GetRuKouLineNumMax(const JianZhuData* row, std::int32_t lv);
    static gh::BigInt GetTCCUpgradeTccCost(const JianZhuData* row, std::int32_t lv);
    static gh::BigInt GetTCCUpgradeEnterCost(const JianZhuData* row, std::int32_t lv);
    static gh::BigInt GetTCCUpgradeEnterWokerCost(const JianZhuData* row, std::int32_t lv);
    static float GetTCCEnterTime(std::int32_t lv);
    static float GetTCCWorkerTime(std::int32_t lv);
    static std::int32_t GetTCCTCW(std::int32_t lv);

    // ---- shop, offers, offline income ----
    static std::int32_t GetShopCostByDia(const ShopData* row, const ItemShopDomain& saved);
    static gh::BigInt GetPopupADawardCoin(const PopupData* row);
    static std::int32_t GetPopupADawardDia(const PopupData* row);
    static gh::BigInt GetOfflineReward(std::int64_t seconds);
    static gh::BigInt GetOfflineADreward(const gh::BigInt& amount);
    static gh::BigInt GetOfflineDiamondReward(const gh::BigInt& amount);
    // Sells a finished car whose process (the number of stations it passed, the numeric value
    // of its process enumeration) is `process`; returns the money text to float above it.
    static std::string SaleMyCar(std::int32_t process);
    // Income per second of the current map.
    static double GetPerMachineSecondGet();
};
