#include "tests/content/balance/FactoryModel.h"

#include <algorithm>
#include <stdexcept>

#include "src/data/ConfigManager.h"
#include "tests/content/balance/BalanceRules.h"

FactoryModel::FactoryModel() {
    const auto& config = ConfigManager::Instance();
    auto rows = config.config->BuildCanavsConfigData;
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    for (const auto& row : rows) {
        StationState s;
        s.id = row->id;
        s.name = row->nameK;
        s.buildCost = gh::BigInt::Parse(row->cost);
        s.clipSeconds = config.GetAniMachineTime(row->id);
        stations.push_back(s);
    }
    if (stations.empty()) throw std::runtime_error("no stations in the build table");
    stations.front().built = true;
}

const UpgradeCanavsConfigData& FactoryModel::Row(const StationState& s) const {
    auto row = ConfigManager::Instance().GetUpgradeItemData(s.name, s.idXL);
    if (!row) throw std::runtime_error("no upgrade row " + std::to_string(s.idXL) + " of " + s.name);
    return *row;
}

const UpgradeCanavsConfigData& FactoryModel::First(const StationState& s) const {
    auto row = ConfigManager::Instance().GetUpgradeItemData(s.name, 1);
    if (!row) throw std::runtime_error("no upgrade row 1 of " + s.name);
    return *row;
}

std::int32_t FactoryModel::MaxLevel(const StationState& s) const {
    auto last = ConfigManager::Instance().GetUpgradeLastItemData(s.name);
    if (!last) throw std::runtime_error("no last upgrade row of " + s.name);
    return last->maxLV;
}

double FactoryModel::UnitPrice(const StationState& s) const {
    return BalanceRules::GetUpgradeCanavsDanJian(s.lvPart, Row(s)).ToDouble();
}

double FactoryModel::CarsPerSecond(const StationState& s) const {
    const double seconds = static_cast<double>(BalanceRules::WorkSeconds(s.lvRuanJian, First(s))) +
                           static_cast<double>(s.clipSeconds);
    return static_cast<double>(s.liuShuiNum) / seconds;
}

double FactoryModel::CarsPerSecond() const {
    double rate = kMaxCarsPerSecond;
    for (const auto& s : stations)
        if (s.built) rate = std::min(rate, CarsPerSecond(s));
    return rate;
}

double FactoryModel::IncomePerSecond() const {
    double price = 0.0;
    for (const auto& s : stations)
        if (s.built) price += UnitPrice(s);
    return CarsPerSecond() * price;
}

bool FactoryModel::CanBuy(const Purchase& p) const {
    const auto& s = stations[p.station];
    switch (p.kind) {
        case PurchaseKind::Level:
            return s.built && s.lvPart < MaxLevel(s);
        case PurchaseKind::Line:
            return s.built && s.liuShuiNum < kMaxLines;
        case PurchaseKind::Software:
            return s.built && s.lvRuanJian < kMaxSoftware;
        case PurchaseKind::Build:
            return !s.built && p.station == NextToBuild();
    }
    return false;
}

gh::BigInt FactoryModel::Cost(const Purchase& p) const {
    const auto& s = stations[p.station];
    switch (p.kind) {
        case PurchaseKind::Level:  // the screen charges the float price truncated
            return gh::BigInt::FromFloat(BalanceRules::GetUpgradeCanavLVCost(s.lvPart, First(s)));
        case PurchaseKind::Line:
            return BalanceRules::GetUpgradeCanavBuyCost(s.liuShuiNum, First(s));
        case PurchaseKind::Software:
            return BalanceRules::GetUpgradeCanavRJCost(s.lvRuanJian, First(s));
        case PurchaseKind::Build:
            return s.buildCost;
    }
    return 0;
}

void FactoryModel::Apply(const Purchase& p) {
    auto& s = stations[p.station];
    switch (p.kind) {
        case PurchaseKind::Level: {
            ++s.lvPart;
            // The upgrade screen moves on to the next sub-stage when the level bar fills.
            const auto& row = Row(s);
            if (s.lvPart >= row.maxLV && ConfigManager::Instance().GetUpgradeItemData(s.name, s.idXL + 1))
                ++s.idXL;
            break;
        }
        case PurchaseKind::Line:
            ++s.liuShuiNum;
            break;
        case PurchaseKind::Software:
            ++s.lvRuanJian;
            break;
        case PurchaseKind::Build:
            s.built = true;
            break;
    }
}

std::int32_t FactoryModel::BuiltCount() const {
    return static_cast<std::int32_t>(std::count_if(stations.begin(), stations.end(), [](const auto& s) { return s.built; }));
}

std::size_t FactoryModel::NextToBuild() const {
    for (std::size_t i = 0; i < stations.size(); ++i)
        if (!stations[i].built) return i;
    return stations.size();
}
