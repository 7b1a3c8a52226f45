#pragma once
// A headless model of one map's production line for the balance checks. Cars pass every built
// station in turn, so the line makes as many cars per second as its slowest station (lines /
// (work seconds + clip seconds)), and never more than the one car per second the spawner lets in;
// each car sells for the sum of its stations' unit prices. The model leaves out what the scene
// adds or takes on top: boosts, rewards, advertisements, offline income, walking times, and the
// workers (it assumes the rooms and entrances keep every station staffed).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/BigInt.h"
#include "src/data/Table.h"

struct StationState {
    std::int32_t id = 0;  // station number
    std::string name;     // upgrade group (nameK)
    gh::BigInt buildCost;
    float clipSeconds = 0.0f;
    bool built = false;
    std::int32_t lvPart = 1;
    std::int32_t idXL = 1;
    std::int32_t lvRuanJian = 1;
    std::int32_t liuShuiNum = 1;
};

enum class PurchaseKind { Level, Line, Software, Build };

struct Purchase {
    PurchaseKind kind = PurchaseKind::Level;
    std::size_t station = 0;  // index into FactoryModel::stations
};

class FactoryModel {
public:
    // Reads the stations of the current ConfigManager tables; station 1 is built.
    FactoryModel();

    static constexpr double kMaxCarsPerSecond = 1.0;  // the spawner lets in one car a second at most
    static constexpr std::int32_t kMaxLines = 4;
    static constexpr std::int32_t kMaxSoftware = 10;

    std::vector<StationState> stations;

    const UpgradeCanavsConfigData& Row(const StationState& s) const;    // current sub-stage
    const UpgradeCanavsConfigData& First(const StationState& s) const;  // sub-stage 1
    std::int32_t MaxLevel(const StationState& s) const;                 // the last row's maxLV

    double UnitPrice(const StationState& s) const;  // coins per car at this station
    double CarsPerSecond(const StationState& s) const;
    double CarsPerSecond() const;  // of the whole line
    double IncomePerSecond() const;

    // Whether the purchase can still be made, its coins, and the state after it.
    bool CanBuy(const Purchase& p) const;
    gh::BigInt Cost(const Purchase& p) const;
    void Apply(const Purchase& p);

    std::int32_t BuiltCount() const;
    // The station that would be built next, or stations.size() when all are built.
    std::size_t NextToBuild() const;
};
