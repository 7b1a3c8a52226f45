// The sale of a finished car, which runs for every car that leaves the line: the whole sale
// (SaleMyCar) and the sale money of all nine stations (GetSaleMoney(9)), on a late-game factory
// with fifteen upgrade rows per station and boosts in play.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Core.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"

namespace {

const char* kNames[] = {"底盘", "轮胎", "车身", "引擎", "内饰", "门窗", "涂装", "质量", "性能"};

struct Factory {
    gh::Engine engine;
    std::shared_ptr<SaveSceneDomain> scenes = std::make_shared<SaveSceneDomain>();
    GlobalData* hub = nullptr;

    // price scale 1: sale amounts fit in 64 bits; 1e25: every sale is a big amount.
    explicit Factory(float priceScale) {
        auto table = std::make_shared<Table>();
        for (int n = 1; n <= 9; ++n) {
            for (int i = 1; i <= 15; ++i) {
                auto row = std::make_shared<UpgradeCanavsConfigData>();
                row->nameDaLei = kNames[n - 1];
                row->idXL = i;
                row->minLV = i * 10 - 9;
                row->maxLV = i == 15 ? -1 : i * 10;
                row->value2 = 5.0f * static_cast<float>(n) * priceScale;
                row->value3 = 1.5f * priceScale;
                row->value8 = 6.0f;
                row->value9 = 0.3f;
                row->value10 = 0.05f;
                table->UpgradeCanavsConfigData.push_back(row);
            }
        }
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();

        auto& map = scenes->sceneDomainDict[1];
        for (int n = 1; n <= 9; ++n) {
            ItemUpgradeUIDomain station = ItemUpgradeUIDomain::NewStation(kNames[n - 1], n, 15);
            station.lvPart = 140;
            station.liuShuiNum = 4;
            map.upgradeDict.insert_or_assign(n, station);
            map.buildDict.at(n).isBuildDone = true;
            ItemShopDomain shop;
            shop.idK = n;
            shop.lv = 0.5f;
            shop.piPei = std::string(kNames[n - 1]) + "收益";
            map.shopDict->emplace(n, shop);
        }
        RecruitDomain sale;
        sale.itemType = RecruitItemTypeEnum::Sale;
        sale.effectVal = 0.5f;
        map.recruitDict.emplace(RecruitItemTypeEnum::Sale, sale);
        map.currency.money = "0";

        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetDomainData(scenes, std::shared_ptr<GameDataDomain>(scenes, &map));
        hub->canADdouble = true;
    }
};

void BM_SaleMyCar(benchmark::State& state) {
    Factory factory(static_cast<float>(state.range(0) == 0 ? 1.0 : 1e25));
    for (auto _ : state) benchmark::DoNotOptimize(RuleManager::SaleMyCar(9));
    state.SetLabel(factory.hub->GetMoney().FitsInt64() ? "64-bit coins" : "big coins");
}
BENCHMARK(BM_SaleMyCar)->Arg(0)->Arg(1);

void BM_GetSaleMoney9(benchmark::State& state) {
    Factory factory(static_cast<float>(state.range(0) == 0 ? 1.0 : 1e25));
    for (auto _ : state) benchmark::DoNotOptimize(factory.hub->GetSaleMoney(9));
}
BENCHMARK(BM_GetSaleMoney9)->Arg(0)->Arg(1);

}  // namespace
