#include "tests/content/balance/FactoryModel.h"

#include <algorithm>
#include <stdexcept>

#include "src/data/ConfigManager.h"
#include "src/state/EconomyMath.h"
#include "src/state/RuleManager.h"

FactoryModel::FactoryModel(EconomyHarness& economy) : economy_(economy) {
    auto rows = ConfigManager::Instance().config->BuildCanavsConfigData;
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    for (const auto& row : rows) stations.push_back({row->id, row->nameK, gh::BigInt::Parse(row->cost)});
    if (stations.empty()) throw std::runtime_error("no stations in the build table");
}

bool FactoryModel::Built(std::size_t i) const {
    const auto& builds = economy_.record().buildDict;
    auto it = builds.find(stations[i].id);
    return it != builds.end() && it->second.isBuildDone;
}

ItemUpgradeUIDomain& FactoryModel::RecordOf(std::size_t i) const {
    for (auto& [key, station] : economy_.record().upgradeDict)
        if (station.idDL == stations[i].id) return station;
    throw std::runtime_error("station " + std::to_string(stations[i].id) + " has no upgrade record");
}

const ItemUpgradeUIDomain& FactoryModel::Record(std::size_t i) const {
    return RecordOf(i);
}

const UpgradeCanavsConfigData& FactoryModel::Row(std::size_t i) const {
    const auto& r = Record(i);
    auto row = ConfigManager::Instance().GetUpgradeItemData(r.nameDL, r.idXL);
    if (!row) throw std::runtime_error("no upgrade row " + std::to_string(r.idXL) + " of " + r.nameDL);
    return *row;
}

const UpgradeCanavsConfigData& FactoryModel::First(std::size_t i) const {
    auto row = ConfigManager::Instance().GetUpgradeItemData(stations[i].name, 1);
    if (!row) throw std::runtime_error("no upgrade row 1 of " + stations[i].name);
    return *row;
}

std::int32_t FactoryModel::MaxLevel(std::size_t i) const {
    auto last = ConfigManager::Instance().GetUpgradeLastItemData(stations[i].name);
    if (!last) throw std::runtime_error("no last upgrade row of " + stations[i].name);
    return last->maxLV;
}

double FactoryModel::CarsPerSecond(std::size_t i) const {
    const std::int32_t id = stations[i].id;
    const double seconds = static_cast<double>(economy_.hub().MachineCirleTime(id)) +
                           static_cast<double>(ConfigManager::Instance().GetAniMachineTime(id));
    return static_cast<double>(Record(i).liuShuiNum) / seconds;
}

double FactoryModel::LineCarsPerSecond() const {
    double rate = kMaxCarsPerSecond;
    for (std::size_t i = 0; i < stations.size(); ++i)
        if (Built(i)) rate = std::min(rate, CarsPerSecond(i));
    return rate;
}

double FactoryModel::CarsPerSecond() const {
    const double line = LineCarsPerSecond();
    const std::size_t built = BuiltCount();
    if (!workerLimit || built == 0) return line;
    return std::min(line, WorkersPerSecond() * kVisitsPerWorker / static_cast<double>(built));
}

std::size_t FactoryModel::BuiltCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) n += Built(i) ? 1 : 0;
    return n;
}

double FactoryModel::ArrivingWorkersPerSecond() const {
    const GlobalData& hub = economy_.hub();
    const double car = hub.GetCarSpawnTime(), walk = hub.GetPassengerSpawnTime();
    return (car > 0.0 ? kWorkersPerCar / car : 0.0) + (walk > 0.0 ? 1.0 / walk : 0.0);
}

double FactoryModel::EntranceWorkersPerSecond() const {
    double perMinute = 0.0;
    for (const ItemRukouDomain& e : economy_.record().rukouList)
        if (!e.isSHowBtnBuy) perMinute += economy_.hub().RuKouPassThroughPerMin(static_cast<float>(e.lv), 300 + e.idK);
    return perMinute / 60.0;
}

double FactoryModel::WorkersPerSecond() const {
    return std::min(ArrivingWorkersPerSecond(), EntranceWorkersPerSecond());
}

std::size_t FactoryModel::Entrances() const {
    return economy_.record().rukouList.size();
}

std::shared_ptr<JianZhuData> FactoryModel::EntranceRow(std::size_t e) const {
    return ConfigManager::Instance().GetJianZhuConfig("入口" + std::to_string(economy_.record().rukouList[e].idK));
}

std::int32_t FactoryModel::ParkMax(const char* name) const {
    const auto row = FindRow(ConfigManager::Instance().config->ConfigMaxLvDataBynameK, name);
    return row ? row->MaxLv : 0;
}

double FactoryModel::IncomePerSecond() const {
    return CarsPerSecond() * economy_.hub().GetValueForAllGongXu().ToDouble();
}

bool FactoryModel::CanBuy(const Purchase& p) const {
    const std::size_t i = p.station;
    const ParkLotUIDomain& park = economy_.record().parkLot;
    switch (p.kind) {
        case PurchaseKind::Entrance: {
            if (i >= Entrances()) return false;
            const auto row = EntranceRow(i);
            const ItemRukouDomain& e = economy_.record().rukouList[i];
            return row && (e.isSHowBtnBuy || e.lv < row->maxLV);
        }
        case PurchaseKind::CarInflow:
            return park.lvEnter < ParkMax("停车场车流量");
        case PurchaseKind::WalkInflow:
            return park.lvEnterWoker < ParkMax("停车场人流量");
        default:
            break;
    }
    if (p.kind == PurchaseKind::Build) return !Built(i) && i == NextToBuild();
    if (!Built(i)) return false;
    switch (p.kind) {
        case PurchaseKind::Level:
            return Record(i).lvPart < MaxLevel(i);
        case PurchaseKind::Line:
            return Record(i).liuShuiNum < ConfigManager::Instance().LiuShuiXianNumMax;
        case PurchaseKind::Software:
            return Record(i).lvRuanJian < ConfigManager::Instance().ruanjianLVMax;
        default:
            break;
    }
    return false;
}

gh::BigInt FactoryModel::Cost(const Purchase& p) const {
    const std::size_t i = p.station;
    if (p.kind == PurchaseKind::Build) return stations[i].buildCost;
    const ParkLotUIDomain& park = economy_.record().parkLot;
    const auto parkRow = ConfigManager::Instance().GetJianZhuConfig("停车场");
    switch (p.kind) {
        case PurchaseKind::Entrance: {
            const ItemRukouDomain& e = economy_.record().rukouList[i];
            const auto row = EntranceRow(i);
            return e.isSHowBtnBuy ? RuleManager::GetRuKouBuyCost(row.get(), e.lv)
                                  : RuleManager::GetRuKouUpgradeCost(row.get(), e.lv);
        }
        case PurchaseKind::CarInflow:
            return RuleManager::GetTCCUpgradeEnterCost(parkRow.get(), park.lvEnter);
        case PurchaseKind::WalkInflow:
            return RuleManager::GetTCCUpgradeEnterWokerCost(parkRow.get(), park.lvEnterWoker);
        default:
            break;
    }
    const auto& r = Record(i);
    const auto* C = &Row(i);
    const auto* F = &First(i);
    switch (p.kind) {
        case PurchaseKind::Level:  // the upgrade screen charges the float price truncated
            return EconomyMath::ToCoins(RuleManager::GetUpgradeCanavLVCost(r.lvPart, C, F), "level cost");
        case PurchaseKind::Line:
            return RuleManager::GetUpgradeCanavBuyCost(r.liuShuiNum, C, F);
        case PurchaseKind::Software:
            return RuleManager::GetUpgradeCanavRJCost(r.lvRuanJian, C, F);
        default:
            break;
    }
    return 0;
}

void FactoryModel::Apply(const Purchase& p) {
    const std::size_t i = p.station;
    if (p.kind == PurchaseKind::Build) {
        // As the build list does: the slot is built, the next one clickable, the station gets its record.
        auto& builds = economy_.record().buildDict;
        builds[stations[i].id].isBuildDone = true;
        auto next = builds.find(stations[i].id + 1);
        if (next != builds.end()) next->second.isCanClick = true;
        auto& upgrades = economy_.record().upgradeDict;
        const auto key = static_cast<std::int32_t>(upgrades.size()) + 1;
        upgrades.insert_or_assign(key, ItemUpgradeUIDomain::NewStation(stations[i].name, stations[i].id, 1));
        return;
    }
    GameDataDomain& record = economy_.record();
    switch (p.kind) {
        case PurchaseKind::Entrance: {
            // As the entrance screen does: a bought entrance offers its upgrade and the next one.
            ItemRukouDomain& e = record.rukouList[i];
            if (!e.isSHowBtnBuy) {
                ++e.lv;
            } else {
                e.isSHowBtnBuy = false;
                if (e.idK < ConfigManager::Instance().rukouNumMax) {
                    ItemRukouDomain next;
                    next.idK = e.idK + 1;
                    next.isSHowBtnUpgrade = true;
                    record.rukouList.push_back(next);
                }
            }
            return;
        }
        case PurchaseKind::CarInflow:
            ++record.parkLot.lvEnter;
            return;
        case PurchaseKind::WalkInflow:
            ++record.parkLot.lvEnterWoker;
            return;
        default:
            break;
    }
    auto& r = RecordOf(i);
    switch (p.kind) {
        case PurchaseKind::Level: {
            ++r.lvPart;
            // The upgrade screen's level bar: once it fills, the next sub-stage starts.
            const auto& row = Row(i);
            if (r.lvPart >= row.maxLV && ConfigManager::Instance().GetUpgradeItemData(r.nameDL, r.idXL + 1))
                ++r.idXL;
            break;
        }
        case PurchaseKind::Line:
            ++r.liuShuiNum;
            break;
        case PurchaseKind::Software:
            ++r.lvRuanJian;
            break;
        default:
            break;
    }
}

void FactoryModel::SetMade(std::size_t i, double cars) {
    RecordOf(i).madeNum = static_cast<std::int32_t>(std::min(cars, 2147483647.0));
}

std::size_t FactoryModel::NextToBuild() const {
    for (std::size_t i = 0; i < stations.size(); ++i)
        if (!Built(i)) return i;
    return stations.size();
}

FactoryModel::Saved FactoryModel::Save() const {
    const GameDataDomain& r = economy_.record();
    return {r.upgradeDict, r.buildDict, r.rukouList, r.parkLot};
}

void FactoryModel::Restore(const Saved& saved) {
    GameDataDomain& r = economy_.record();
    r.upgradeDict = saved.upgrades;
    r.buildDict = saved.builds;
    r.rukouList = saved.entrances;
    r.parkLot = saved.park;
}
