#pragma once
// A headless model of one map's production line for the balance checks, played on the real
// economy: the stations' levels, lines and software live in the map's record, prices come from
// RuleManager and the hub (GlobalData), and purchases change the record as the station, build and
// upgrade screens do. Cars pass every built station in turn, so the line makes as many cars a
// second as its slowest station (lines / (work seconds + clip seconds)), and never more than the
// one car a second the spawner lets in; each car sells for the hub's sale money of all stations.
// Left out is what the scene adds on top: boosts, rewards, advertisements, offline income, walking
// times and the workers (the rooms and entrances are assumed to keep every station staffed).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/BigInt.h"
#include "src/data/UpgradeCanavsConfigData.h"
#include "tests/content/balance/EconomyHarness.h"

enum class PurchaseKind { Level, Line, Software, Build };

struct Purchase {
    PurchaseKind kind = PurchaseKind::Level;
    std::size_t station = 0;  // index into FactoryModel::stations
};

class FactoryModel {
public:
    explicit FactoryModel(EconomyHarness& economy);

    static constexpr double kMaxCarsPerSecond = 1.0;  // the spawner lets in one car a second at most
    static constexpr std::int32_t kMaxLines = 4;      // ConfigManager::LiuShuiXianNumMax
    static constexpr std::int32_t kMaxSoftware = 10;  // ConfigManager::ruanjianLVMax

    struct Station {
        std::int32_t id = 0;  // station number
        std::string name;     // the build row's nameK, the upgrade group
        gh::BigInt buildCost;
    };
    std::vector<Station> stations;  // in build order

    bool Built(std::size_t i) const;
    // The station's upgrade record; only for a built station.
    const ItemUpgradeUIDomain& Record(std::size_t i) const;
    const UpgradeCanavsConfigData& Row(std::size_t i) const;    // its current sub-stage
    const UpgradeCanavsConfigData& First(std::size_t i) const;  // its sub-stage 1
    std::int32_t MaxLevel(std::size_t i) const;                 // the last row's maxLV

    double CarsPerSecond(std::size_t i) const;
    double CarsPerSecond() const;  // of the whole line
    double IncomePerSecond() const;

    bool CanBuy(const Purchase& p) const;
    gh::BigInt Cost(const Purchase& p) const;
    void Apply(const Purchase& p);

    std::size_t NextToBuild() const;  // stations.size() when all are built

    // The station records, to try purchases and take them back.
    struct Saved {
        std::map<std::int32_t, ItemUpgradeUIDomain> upgrades;
        std::map<std::int32_t, ItemBuildUIDomain> builds;
    };
    Saved Save() const;
    void Restore(const Saved& saved);

private:
    ItemUpgradeUIDomain& RecordOf(std::size_t i) const;
    EconomyHarness& economy_;
};
