// The framework's hot paths: a bus send reaching ten handlers, and a pool request and release.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sched/Scheduler.h"
#include "src/framework/FrameworkTypes.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxPool.h"

namespace {

struct BenchEngine {
    gh::Engine engine;
    BenchEngine() {
        RegisterFrameworkTypes(gh::TypeRegistry::Of(engine));
        gh::Scheduler::Of(engine);
    }
};

class Counter : public gh::Component {
public:
    long heard = 0;
    void OnText(const std::string& text) { heard += static_cast<long>(text.size()) + 1; }
};

class Spin : public gh::Component {
public:
    int enabled = 0;
    void OnEnable() override { ++enabled; }
};

void BusSendToTenHandlers(benchmark::State& state) {
    BenchEngine env;
    auto& bus = Oxbow::OxMessageT::Instance();
    std::vector<Counter*> counters;
    for (int i = 0; i < 10; ++i) {
        auto* c = gh::SceneObject::Create("Queue" + std::to_string(i))->AddComponent<Counter>();
        bus.RegisterEvent_M("UpdateQueueNum301", {c, &Counter::OnText}, Oxbow::DelegeteType::SINGULAR);
        counters.push_back(c);
    }
    for (auto _ : state) bus.SendMessage("UpdateQueueNum301", "");
    benchmark::DoNotOptimize(counters.front()->heard);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BusSendToTenHandlers);

void BusSendByEnumName(benchmark::State& state) {
    BenchEngine env;
    auto& bus = Oxbow::OxMessageT::Instance();
    for (int i = 0; i < 10; ++i) {
        auto* c = gh::SceneObject::Create("Spawner" + std::to_string(i))->AddComponent<Counter>();
        bus.RegisterEvent_M("CarSpawnTime", {c, &Counter::OnText}, Oxbow::DelegeteType::SINGULAR);
    }
    for (auto _ : state) bus.SendMessage(TypeOfMessage::CarSpawnTime, "");
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BusSendByEnumName);

// Take a clone, activate it (its enable hooks run), release it; `range(0)` clones stay in use.
void PoolCreateDestroyCycle(benchmark::State& state) {
    BenchEngine env;
    gh::SceneObject* agent;
    {
        auto& sm = env.engine.sceneManager();
        gh::SceneManager::CreationScope scope(sm, *sm.templateScene());
        agent = gh::SceneObject::Create("Car3");
        agent->AddComponent<Spin>();
        gh::SceneObject::Create("Body", agent->transform())->AddComponent<Spin>();
    }
    auto& pools = Oxbow::OxPool::Instance();
    pools.Regist("Prefabs/AI/Car3", agent, 2, true);
    for (int i = 0; i < state.range(0); ++i) pools.Create("Prefabs/AI/Car3")->SetActive(true);
    for (auto _ : state) {
        gh::SceneObject* o = pools.Create("Prefabs/AI/Car3");
        o->SetActive(true);
        pools.Destory(o);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PoolCreateDestroyCycle)->Arg(0)->Arg(10);

}  // namespace
