// The hub's station economy: sale money, made parts, the income window, work and passage times
// and the boosts bought in the shop and from the recruit market.
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/framework/OxNumber.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"

namespace {

// The short station name that shop boosts name their station by.
std::string_view StationShortName(std::int32_t n) {
    static constexpr std::string_view names[] = {"底盘", "轮胎", "车身", "引擎", "内饰",
                                                 "门窗", "涂装", "质量", "性能"};
    return n >= 1 && n <= 9 ? names[n - 1] : std::string_view("no");
}

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

bool IsEntrance(std::int32_t id) {
    return id >= 301 && id <= 305;
}

void WriteCoins(std::string& out, const gh::BigInt& coins) {
    char buf[96];
    auto r = coins.ToChars(buf, buf + sizeof buf);
    if (r.ec == std::errc())
        out.assign(buf, r.ptr);
    else
        out = coins.ToString();
}

float ToFloat(std::int64_t v) {
    return static_cast<float>(v);
}

}  // namespace

bool GlobalData::IsStationBuilt(std::int32_t n) const {
    if (!saveDomain) return false;
    auto it = saveDomain->buildDict.find(n);
    return it != saveDomain->buildDict.end() && it->second.isBuildDone;
}

const RecruitDomain* GlobalData::ActiveRecruit(RecruitItemTypeEnum type) const {
    if (!saveDomain) return nullptr;
    auto it = saveDomain->recruitDict.find(type);
    return it == saveDomain->recruitDict.end() ? nullptr : &it->second;
}

float GlobalData::DefaultCycleTime() const {
    const auto& config = ConfigManager::Instance().config;
    auto row = config ? FindRow(config->ConfigDataByidK, 2) : nullptr;
    if (!row) {
        gh::Log::Error("GlobalData: no configuration constant 2 (default cycle seconds), using 0");
        return 0.0f;
    }
    return static_cast<float>(row->val);
}

// ---- sales ----

gh::BigInt GlobalData::SaleMoneyOf(std::int32_t n, ItemUpgradeUIDomain& station) {
    auto row = ConfigManager::Instance().GetUpgradeItemData(station.nameDL, station.idXL);
    gh::BigInt price;
    if (row) {
        price = RuleManager::GetUpgradeCanavsDanJian(station.lvPart, row.get());
    } else {
        gh::Log::Error("GlobalData.GetGongXuSaleMoney: no upgrade row " + std::to_string(station.idXL) + " of " +
                       station.nameDL + ", station " + std::to_string(n) + " sells for 0");
    }
    WriteCoins(station.priceSale, price);
    const RecruitDomain* sale = ActiveRecruit(RecruitItemTypeEnum::Sale);
    const float boost = sale ? sale->effectVal + 1.0f : 1.0f;
    const float factor = (canADdouble ? 2.0f : 1.0f) * (boost * (GetShopShouYiItem(n) + 1.0f));
    return EconomyMath::ApplyFactor(price, factor, "GlobalData.GetGongXuSaleMoney");
}

gh::BigInt GlobalData::GetGongXuSaleMoney(std::int32_t n) {
    if (!HasRecord("GetGongXuSaleMoney")) return gh::BigInt();
    auto it = saveDomain->upgradeDict.find(n);
    if (it == saveDomain->upgradeDict.end()) {
        gh::Log::Error("GlobalData.GetGongXuSaleMoney: station " + std::to_string(n) + " is not built");
        return gh::BigInt();
    }
    return SaleMoneyOf(n, it->second);
}

gh::BigInt GlobalData::GetSaleMoney(std::int32_t n) {
    gh::BigInt sum;
    if (!HasRecord("GetSaleMoney")) return sum;
    auto& stations = saveDomain->upgradeDict;
    for (auto it = stations.lower_bound(1); it != stations.end() && it->first <= n; ++it)
        sum += SaleMoneyOf(it->first, it->second);
    return sum;
}

gh::BigInt GlobalData::GetValueForAllGongXu() {
    return GetSaleMoney(9);
}

std::string GlobalData::GetAllValue() {
    return Oxbow::OxNumber::serializeNumber(GetValueForAllGongXu());
}

void GlobalData::MadePart(std::int32_t n) {
    if (!HasRecord("MadePart")) return;
    auto& stations = saveDomain->upgradeDict;
    for (auto it = stations.lower_bound(1); it != stations.end() && it->first <= n; ++it)
        it->second.madeNum = EconomyMath::SaturatingAdd(it->second.madeNum, 1);
}

void GlobalData::AddShouYiPerMin(const gh::BigInt& amount) {
    if (!minOver) {
        allMinShouYi += amount;
        return;
    }
    timerGet = 0.0f;
    minOver = false;
    if (HasRecord("AddShouYiPerMin")) {
        const gh::BigInt best = EconomyMath::ParseCoins(saveDomain->minGet, "GlobalData.AddShouYiPerMin");
        if (best < allMinShouYi) saveDomain->minGet = allMinShouYi.ToString();
    }
    // The sale that closes a window opens the next one, so no sale goes uncounted.
    allMinShouYi = amount;
}

void GlobalData::CountIncomeWindow(float deltaTime) {
    timerGet += deltaTime;
    if (timerGet >= 60.0f) minOver = true;
}

// ---- work and passage times ----

float GlobalData::MachineCirleTime(std::int32_t n) {
    constexpr std::string_view what = "GlobalData.MachineCirleTime";
    if (!IsStationBuilt(n)) return -1.0f;
    auto it = saveDomain->upgradeDict.find(n);
    if (it == saveDomain->upgradeDict.end()) {
        gh::Log::Error(std::string(what) + ": station " + std::to_string(n) + " is built but has no upgrade record");
        return -1.0f;
    }
    const ItemUpgradeUIDomain& station = it->second;
    auto row = ConfigManager::Instance().GetUpgradeItemData(station.nameDL, 1);
    if (!row) {
        gh::Log::Error(std::string(what) + ": no upgrade row 1 of " + station.nameDL);
        return -1.0f;
    }
    const float work = (1.0f - GetShopPorgressItem(n)) *
                       (row->value8 - row->value9 * ToFloat(std::int64_t{station.lvRuanJian} - 1));
    // A boost that would divide by zero is left out.
    return EconomyMath::Divide(work, GetRecruitItem(n) + 1.0f, work, what);
}

float GlobalData::GetProgressTime(std::int32_t id) {
    constexpr std::string_view what = "GlobalData.GetProgressTime";
    const float d = DefaultCycleTime();
    if (!HasRecord("GetProgressTime")) return d > 0.0f ? d : 0.0f;
    float t = d;
    if (id >= 1 && id <= 9) {
        const float cycle = MachineCirleTime(id);
        t = cycle != -1.0f ? cycle : d;
    } else if ((id >= 101 && id <= 103) || (id >= 201 && id <= 202)) {
        const auto& rooms = id < 200 ? saveDomain->restRoomDict : saveDomain->gymRoomDict;
        auto room = rooms.find(id % 100);
        if (room != rooms.end()) {
            t = room->second.time;
        } else {
            // A room not bought yet is the usual case: said once per room and map.
            if (missingRoomsLogged_.insert(id).second)
                gh::Log::Info(std::string(what) + ": no room record for " + std::to_string(id) + ", using the default");
        }
    } else if (id >= 301 && id <= 359) {
        std::int32_t lv = 1;
        if (IsEntrance(id)) {
            const auto index = static_cast<std::size_t>(id - 301);
            const auto& list = saveDomain->rukouList;
            if (index < list.size() && !list[index].isSHowBtnBuy) lv = list[index].lv;
        }
        const float perMinute = (GetRecruitItem(id) + 1.0f) * (6.0f + ToFloat(std::int64_t{lv} - 1) * 0.6f);
        t = EconomyMath::Divide(60.0f, perMinute, d, what);
    }
    return t > 0.0f ? t : 0.0f;
}

float GlobalData::GetMaxLevelProgressTime(std::int32_t id) {
    constexpr std::string_view what = "GlobalData.GetMaxLevelProgressTime";
    const float d = DefaultCycleTime();
    const ConfigManager& config = ConfigManager::Instance();
    float t = d;
    if (id >= 1 && id <= 9) {
        const ItemUpgradeUIDomain* station = nullptr;
        if (saveDomain) {
            auto it = saveDomain->upgradeDict.find(id);
            if (it != saveDomain->upgradeDict.end()) station = &it->second;
        }
        auto row = station ? config.GetUpgradeItemData(station->nameDL, 1) : nullptr;
        if (row) {
            t = row->value8 - row->value9 * ToFloat(std::int64_t{config.ruanjianLVMax} - 1);
        } else {
            gh::Log::Warning(std::string(what) + ": no upgrade row 1 for station " + std::to_string(id) +
                             ", using the default");
        }
    } else if ((id >= 101 && id <= 104) || (id >= 201 && id <= 203)) {
        const char* name = id < 200 ? "休息室1" : "健身房1";
        if (auto row = config.GetJianZhuConfig(name)) {
            t = row->value2 * EconomyMath::Pow(0.95f, ToFloat(row->maxLV));
        } else {
            gh::Log::Warning(std::string(what) + ": no building row " + name + ", using the default");
        }
    } else if (id >= 301 && id <= 359) {
        if (auto row = config.GetJianZhuConfig("入口1")) {
            t = EconomyMath::Divide(60.0f, 6.0f + ToFloat(std::int64_t{row->maxLV} - 1) * 0.6f, d, what);
        } else {
            gh::Log::Warning(std::string(what) + ": no building row 入口1, using the default");
        }
    }
    return t > 0.0f ? t : 0.0f;
}

float GlobalData::RuKouPassThroughPerMin(float lv, std::int32_t id) {
    return (6.0f + (lv - 1.0f) * 0.6f) * (GetRecruitItem(id) + 1.0f);
}

// ---- boosts ----

float GlobalData::ShopLevelFor(std::int32_t n, std::string_view effectWord) const {
    if (!IsStationBuilt(n)) return 0.0f;
    const std::string_view name = StationShortName(n);
    if (name == "no" || !saveDomain->shopDict) return 0.0f;
    for (const auto& [id, item] : *saveDomain->shopDict)
        if (Contains(item.piPei, name) && Contains(item.piPei, effectWord)) return item.lv;
    return 0.0f;
}

float GlobalData::GetShopShouYiItem(std::int32_t n) const {
    return ShopLevelFor(n, "收益");
}

float GlobalData::GetShopPorgressItem(std::int32_t n) const {
    return ShopLevelFor(n, "加工");
}

float GlobalData::GetShopHighEffectValue() const {
    if (!saveDomain || !saveDomain->shopDict) return 0.0f;
    for (const auto& [id, item] : *saveDomain->shopDict)
        if (Contains(item.piPei, "招聘")) return item.lv;
    return 0.0f;
}

std::int32_t GlobalData::GetCarShareProbability() const {
    if (!saveDomain || !saveDomain->shopDict) return 0;
    for (const auto& [id, item] : *saveDomain->shopDict)
        if (Contains(item.piPei, "多人"))
            return EconomyMath::ToInt32(item.lv * 100.0f, "GlobalData.GetCarShareProbability");
    return 0;
}

float GlobalData::GetRecruitItem(std::int32_t id) const {
    const RecruitDomain* boost =
        ActiveRecruit(IsEntrance(id) ? RecruitItemTypeEnum::Enter : RecruitItemTypeEnum::JiaGong);
    return boost ? boost->effectVal : 0.0f;
}

bool GlobalData::DoesProgressImmediately(std::int32_t id) const {
    return ActiveRecruit(IsEntrance(id) ? RecruitItemTypeEnum::InstanceEnter
                                        : RecruitItemTypeEnum::InstanceJiaGong) != nullptr;
}

std::int32_t GlobalData::GetTempWorkerCount() const {
    const RecruitDomain* boost = ActiveRecruit(RecruitItemTypeEnum::TmpWorker);
    return boost ? EconomyMath::ToInt32(boost->effectVal, "GlobalData.GetTempWorkerCount") : 0;
}

float GlobalData::GetNPCSpeed() const {
    float x = 1.0f;
    if (saveDomain && saveDomain->shopDict) {
        auto it = saveDomain->shopDict->find(3);
        if (it != saveDomain->shopDict->end()) x = it->second.lv + 1.0f;
    }
    const RecruitDomain* move = ActiveRecruit(RecruitItemTypeEnum::Move);
    const float m = move ? move->effectVal : 0.0f;
    return (x + m) * 4.0f;
}

float GlobalData::GetCarSpawnTime() const {
    if (!HasRecord("GetCarSpawnTime")) return 0.0f;
    return EconomyMath::Divide(60.0f, 3.0f + ToFloat(saveDomain->parkLot.lvEnter) * 1.6f, 60.0f,
                               "GlobalData.GetCarSpawnTime");
}

float GlobalData::GetPassengerSpawnTime() const {
    if (!HasRecord("GetPassengerSpawnTime")) return 0.0f;
    return EconomyMath::Divide(60.0f, 2.0f + ToFloat(saveDomain->parkLot.lvEnterWoker) * 1.7f, 60.0f,
                               "GlobalData.GetPassengerSpawnTime");
}
