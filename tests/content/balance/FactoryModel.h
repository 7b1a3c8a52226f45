#pragma once
// A headless model of one map's production line for the balance checks, played on the real
// economy: the stations' levels, lines and software live in the map's record, prices come from
// RuleManager and the hub (GlobalData), and purchases change the record as the station, build and
// upgrade screens do. Cars pass every built station in turn, so the line makes as many cars a
// second as its slowest station (lines / (work seconds + clip seconds)), and never more than the
// one car a second the spawner lets in; each car sells for the hub's sale money of all stations.
// Every car needs a worker's visit at each built station, and the workers come in through the
// car park (two to a car) and the walk-ins, at the rates of their levels, and pass the bought
// entrances at theirs: the model caps the line at the visits that stream brings (kVisitsPerWorker a
// worker), and the buyer can buy entrances, entrance levels and the car park's two inflows.
// Left out is what the scene adds on top: boosts, rewards, advertisements, offline income, walking
// times, and the rooms and the wardrobe (assumed to keep up with the stream of workers).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/BigInt.h"
#include "src/data/JianZhuData.h"
#include "src/data/UpgradeCanavsConfigData.h"
#include "tests/content/balance/EconomyHarness.h"

enum class PurchaseKind { Level, Line, Software, Build, Entrance, CarInflow, WalkInflow };

struct Purchase {
    PurchaseKind kind = PurchaseKind::Level;
    std::size_t station = 0;  // index into FactoryModel::stations; for Entrance, into the entrance list
};

class FactoryModel {
public:
    explicit FactoryModel(EconomyHarness& economy);

    static constexpr double kMaxCarsPerSecond = 1.0;  // the spawner lets in one car a second at most
    static constexpr std::int32_t kMaxLines = 4;      // ConfigManager::LiuShuiXianNumMax
    static constexpr std::int32_t kMaxSoftware = 10;  // ConfigManager::ruanjianLVMax
    // Station visits a worker makes in the live game before leaving (the scene's worker template
    // grants three; a rest in a lounge or gym grants one more), measured with the soak.
    static constexpr double kVisitsPerWorker = 3.0;
    static constexpr double kWorkersPerCar = 2.0;  // the car park's spaces drop two workers a car
    // False: the line alone, every station assumed staffed (the model before the worker stream).
    bool workerLimit = true;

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
    double CarsPerSecond() const;  // of the whole line, at most the visits the workers bring
    double LineCarsPerSecond() const;  // of the line alone, every station staffed
    double ArrivingWorkersPerSecond() const;  // the car park's cars and the walk-ins
    double EntranceWorkersPerSecond() const;  // what the bought entrances let through
    double WorkersPerSecond() const;          // the lesser of the two
    std::size_t BuiltCount() const;
    std::size_t Entrances() const;  // entries of the entrance list (the bought ones and the next)
    double IncomePerSecond() const;

    bool CanBuy(const Purchase& p) const;
    gh::BigInt Cost(const Purchase& p) const;
    void Apply(const Purchase& p);

    std::size_t NextToBuild() const;
    void SetMade(std::size_t i, double cars);  // the station's count of cars made  // stations.size() when all are built

    // The station records, to try purchases and take them back.
    struct Saved {
        std::map<std::int32_t, ItemUpgradeUIDomain> upgrades;
        std::map<std::int32_t, ItemBuildUIDomain> builds;
        std::vector<ItemRukouDomain> entrances;
        ParkLotUIDomain park;
    };
    Saved Save() const;
    void Restore(const Saved& saved);

private:
    ItemUpgradeUIDomain& RecordOf(std::size_t i) const;
    std::shared_ptr<JianZhuData> EntranceRow(std::size_t e) const;
    std::int32_t ParkMax(const char* name) const;
    EconomyHarness& economy_;
};
