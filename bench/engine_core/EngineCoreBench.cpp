// Frame stepping and scene queries over a scene of 10,000 components, so later changes to
// the object model can be compared.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sched/Scheduler.h"

namespace {

class Mover : public gh::Component {
public:
    float speed = 1.0f;
    void Update() override { transform()->localPosition.x += speed * gh::Time::deltaTime(); }
};
class Counter : public gh::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    void LateUpdate() override { --ticks; }
};
struct IMarked {
    virtual ~IMarked() = default;
};
class Marked : public gh::Component, public IMarked {};

// 1,000 stations of 3 objects (parent and two children): 10,000 components in all.
struct World {
    gh::Engine engine;
    World() {
        gh::TypeRegistry::Of(engine);
        gh::Scheduler::Of(engine);
        for (int i = 0; i < 1000; ++i) {
            gh::SceneObject* station = gh::SceneObject::Create("Station" + std::to_string(i));
            station->tag = i % 10 == 0 ? "machine1" : "Untagged";
            station->AddComponent<Counter>();
            station->AddComponent<Marked>();
            for (int c = 0; c < 2; ++c) {
                gh::SceneObject* part =
                    gh::SceneObject::Create("Part" + std::to_string(c), station->transform());
                part->AddComponent<Mover>();
                part->AddComponent<Counter>();
                part->AddComponent<Mover>();
                part->AddComponent<Counter>();
            }
        }
        engine.Step(1.0f / 60.0f);  // Start hooks
    }
};

void BM_Step10kComponents(benchmark::State& state) {
    World w;
    for (auto _ : state) w.engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Step10kComponents);

void BM_FindByName(benchmark::State& state) {
    World w;
    for (auto _ : state) benchmark::DoNotOptimize(gh::SceneObject::Find("Station999"));
}
BENCHMARK(BM_FindByName);

void BM_FindGameObjectsWithTag(benchmark::State& state) {
    World w;
    for (auto _ : state) benchmark::DoNotOptimize(gh::SceneObject::FindGameObjectsWithTag("machine1"));
}
BENCHMARK(BM_FindGameObjectsWithTag);

void BM_FindObjectsOfType(benchmark::State& state) {
    World w;
    for (auto _ : state) benchmark::DoNotOptimize(gh::Object::FindObjectsOfType<Mover>());
}
BENCHMARK(BM_FindObjectsOfType);

void BM_CountObjectsOfInterface(benchmark::State& state) {
    World w;
    for (auto _ : state) benchmark::DoNotOptimize(gh::Object::CountObjectsOfType<IMarked>());
}
BENCHMARK(BM_CountObjectsOfInterface);

void BM_TransformFindAndWorldPosition(benchmark::State& state) {
    World w;
    gh::Transform* station = gh::SceneObject::Find("Station500")->transform();
    for (auto _ : state) benchmark::DoNotOptimize(station->Find("Part1")->position());
}
BENCHMARK(BM_TransformFindAndWorldPosition);

void BM_InstantiateAndDestroyStation(benchmark::State& state) {
    World w;
    gh::SceneObject* tmpl = gh::SceneObject::Find("Station1");
    for (auto _ : state) {
        gh::SceneObject* copy = gh::Object::Instantiate(*tmpl);
        gh::Object::Destroy(copy);
        w.engine.Step(0.0f);
    }
}
BENCHMARK(BM_InstantiateAndDestroyStation);

}  // namespace
