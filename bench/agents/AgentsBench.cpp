// 1,000 walking agents, half on screen and half off, stepped frame by frame: the cost per agent
// per frame and the heap allocations per frame once every agent is under way.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/nav/Nav.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sched/Scheduler.h"
#include "engine/world/Camera.h"
#include "engine/world/World.h"
#include "src/agents/AgentsTypes.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/routes/TargetBase.h"
#include "src/framework/FrameworkTypes.h"
#include "src/framework/OxCamera.h"
#include "tests/support/HeapCount.h"


namespace {

// Sends every arriving agent back to the other end of its walk.
class PingPong : public TargetBase {
public:
    float Weight() override { return 1.0f; }
    int TotalAICount() override { return 0; }
    void Init() override {}
    void OnReached(OxAILerp* agent) override {
        const gh::Vec3 p = agent->transform()->position();
        agent->MoveToPos({p.x, 0.0f, p.z > 0.0f ? -40.0f : 40.0f});
    }
    void CallBack(OxAILerp*, const WaitingAction&) override {}
    void CallBackForDestroyFirstAI(OxAILerp*) override {}
};

struct Crowd {
    gh::Engine engine;
    gh::FakeClock& clock = engine.SetClock(std::make_unique<gh::FakeClock>());
    Crowd() {
        gh::TypeRegistry& types = gh::TypeRegistry::Of(engine);
        gh::Scheduler::Of(engine);
        gh::RegisterWorldTypes(types);
        gh::RegisterAnimTypes(types);
        RegisterFrameworkTypes(types);
        RegisterAgentsTypes(types);
        gh::SceneObject* cam = gh::SceneObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 100, 0});
        cam->transform()->SetRotation(gh::Quat::Euler(90, 0, 0));
        auto* camera = cam->AddComponent<gh::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 50;
        PingPong* point = gh::SceneObject::Create("Ends")->AddComponent<PingPong>();
        for (int i = 0; i < 1000; ++i) {
            gh::SceneObject* o = gh::SceneObject::Create("Passenger2" + std::to_string(i % 5 + 1));
            // Half in view around the origin, half far away.
            const float x = i % 2 == 0 ? static_cast<float>(i % 40) - 20.0f : 5000.0f + static_cast<float>(i);
            o->transform()->SetPosition({x, 0, static_cast<float>(i % 80) - 40.0f});
            auto* a = o->AddComponent<OxAILerp>();
            a->SetCurTarget(point);
            a->MoveToPos({x, 0, 40});
        }
        for (int i = 0; i < 120; ++i) Step();
    }
    void Step() {
        clock.Advance(1.0f / 60.0f);
        engine.Step(1.0f / 60.0f);
    }
};

void BM_WalkingAgents(benchmark::State& state) {
    Crowd crowd;
    long long frames = 0;
    const long long before = gh::testing::HeapCalls();
    for (auto _ : state) {
        crowd.Step();
        ++frames;
    }
    const long long allocs = gh::testing::HeapCalls() - before;
    state.counters["agents"] = 1000;
    state.counters["ns_per_agent_frame"] =
        benchmark::Counter(static_cast<double>(frames) * 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_WalkingAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
