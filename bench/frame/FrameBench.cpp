// The frame step of the running map as a player runs it (boot, save, services, the map scene)
// with 100 UI texts on a canvas: time and heap allocations per steady step; and one hour of
// game time headless with --speed max, start to finish.
//   goals: a step under 50 us with 0 allocations (outside the step that takes the 10 s save's
//   snapshot); the hour under 0.75 s (5,000x real time).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/AppModules.h"
#include "app/GameEntry.h"
#include "engine/core/Core.h"
#include "engine/platform/DataDir.h"
#include "engine/ui/Ui.h"
#include "src/services/GameServices.h"
#include "tests/support/HeapCount.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gearhaven-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / "gearhaven-bench";
    return pattern;
}

// The game started as the app starts it, on the map scene, with `texts` labels on a canvas.
struct RunningMap {
    std::filesystem::path folder = TempFolder();
    gh::Engine engine;
    explicit RunningMap(int texts) {
        gh::Log::SetConsoleLevel(gh::LogLevel::Error);
        gh::DataDir::Set(folder);
        gearhaven::RegisterAllModules(engine);
        GameServices::Install(engine, GameServices::Parts::ForDesktop(""));
        gearhaven::GameEntry(engine);
        for (int i = 0; i < 600; ++i) engine.Step(kStep);  // boot, load, settle
        gh::SceneObject* root = gh::SceneObject::Create("BenchCanvas");
        root->AddComponent<gh::Canvas>();
        for (int i = 0; i < texts; ++i) {
            gh::SceneObject* o = gh::SceneObject::Create("Label" + std::to_string(i), root->transform());
            auto* rt = o->AddComponent<gh::RectTransform>();
            rt->sizeDelta = {300.0f, 40.0f};
            rt->SetAnchoredPosition({0.0f, static_cast<float>(i * 10 - 500)});
            auto* t = o->AddComponent<gh::Text>();
            t->SetText("<color=#FFD700>" + std::to_string(i * 12345) + "</color> coins");
        }
        for (int i = 0; i < 120; ++i) engine.Step(kStep);
    }
    ~RunningMap() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        gh::DataDir::Reset();
    }
};

void BM_MapStepWith100Texts(benchmark::State& state) {
    RunningMap map(100);
    long long allocations = 0, allocatingSteps = 0;
    for (auto _ : state) {
        long long before = gh::testing::HeapCalls();
        map.engine.Step(kStep);
        long long made = gh::testing::HeapCalls() - before;
        allocations += made;
        allocatingSteps += made > 0 ? 1 : 0;
    }
    const double steps = static_cast<double>(state.iterations());
    // The record is saved every 10 s of game time (600 steps): that step takes a snapshot of
    // the record, which allocates; every other step is to allocate nothing.
    const long long saves = state.iterations() / 600 + 1;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["allocating_steps"] = static_cast<double>(allocatingSteps);
    state.counters["save_steps_at_most"] = static_cast<double>(saves);
    state.SetLabel(allocatingSteps <= saves ? "goal met: 0 allocations per step outside the 10 s save"
                                            : "goal missed: steps allocate outside the 10 s save");
}
BENCHMARK(BM_MapStepWith100Texts)->Unit(benchmark::kMicrosecond);

void BM_MapStepNoExtraTexts(benchmark::State& state) {
    RunningMap map(0);
    for (auto _ : state) map.engine.Step(kStep);
}
BENCHMARK(BM_MapStepNoExtraTexts)->Unit(benchmark::kMicrosecond);

void BM_HeadlessGameHourUnpaced(benchmark::State& state) {
    std::filesystem::path folder = TempFolder();
    double seconds = 0.0;
    for (auto _ : state) {
        std::ostringstream out, err;
        gearhaven::AppIo io;
        io.out = &out;
        io.err = &err;
        io.allowWindow = false;
        auto start = std::chrono::steady_clock::now();
        int code = gearhaven::AppMain(
            {"--headless", "--seconds", "3600", "--speed", "max", "--log-level", "error", "--data-dir",
             folder.string()},
            io);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) state.SkipWithError("the run failed");
    }
    state.counters["wall_s_per_game_hour"] = seconds;
    state.counters["times_real_time"] = 3600.0 / seconds;
    state.SetLabel(seconds < 0.75 ? "goal met: under 0.75 s" : "goal missed: 0.75 s");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_HeadlessGameHourUnpaced)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
