// The first map's real scene, fully built (nine stations of four lines, every room unit, entrance,
// wardrobe and car-park level), stepped at the fixed step after a minute of play: the game logic's
// cost per fixed step (goal: at most 0.17 ms), the headless speed it allows (game seconds per
// wall-clock second) and the heap calls a step makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/sched/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/platform/FakeNativeBridge.h"
#include "engine/platform/FakeWebClient.h"
#include "engine/platform/Prefs.h"
#include "src/boot/GameBoot.h"
#include "src/boot/LoadManager.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/data/TableBytesSource.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxSave.h"
#include "src/services/GameServices.h"
#include "tests/support/HeapCount.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct FullMap {
    gh::Engine engine;
    gh::FakeClock& clock = engine.SetClock(std::make_unique<gh::FakeClock>());
    std::filesystem::path saves;

    FullMap() {
        gh::Log::SetConsoleLevel(gh::LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "gearhaven-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) saves = pattern;
        RegisterGameTypes(gh::TypeRegistry::Of(engine));
        gh::Scheduler::Of(engine);
        gh::TweenManager::Of(engine);
        gh::Resources& resources = gh::Resources::Of(engine);
        InstallGameAssetKinds(resources);
        gh::AnimSystem::Of(engine).SetAssetResolver(
            [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
        gh::SaveSettings settings;
        settings.folder = saves;
        settings.password = "bench";
        settings.iterations = 1000;
        Oxbow::OxSave::Instance().UseSettings(settings);
        SetTableBytesLoader([](std::string_view name) { return ReadTableFileFromDir(GH_RES_DIR, name); });
        GameServices::Parts parts;
        parts.web = std::make_unique<gh::FakeWebClient>();
        parts.bridge = std::make_unique<gh::FakeNativeBridge>();
        parts.prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
        parts.device = {"BenchModel", "BenchOS", "0123456789abcdef0123456789abcdef", "1.0.0"};
        GameServices::Install(engine, std::move(parts));

        OxTable::Instance().Init(LoadManager::kMap1Table);
        ConfigManager::Instance().Init();
        engine.sceneManager().LoadScene("GameScene");
        Run(1.0f);
        // Everything the tables sell, as the screens' messages build it.
        auto& bus = Oxbow::OxMessageT::Instance();
        for (int k = 2; k <= 9; ++k) bus.SendMessage_M("switchLevel", std::to_string(k));
        for (int k = 1; k <= 9; ++k)
            for (int line = 2; line <= 4; ++line) bus.SendMessage_M("CreateNew", "Machine" + std::to_string(k));
        for (int i = 0; i < 10; ++i)
            for (const char* key : {"UnlockFirstLoungePlus", "CreateNewLoungeFirst", "UnlockSecondLoungePlus",
                                    "CreateNewLoungeSecond", "UnlockThirdLoungePlus", "CreateNewLoungeThird",
                                    "UnlockFirstFPlus", "CreateNewFFApparatus", "UnlockSecondFPlus",
                                    "CreateNewSFApparatus"})
                bus.SendMessage_M(key, "x");
        for (int i = 0; i < 4; ++i) bus.SendMessage_M("CreateNewEntrance", "Entrance");
        for (int i = 0; i < 29; ++i) bus.SendMessage_M("CreateNewWardrobe", "Wardrobe1");
        bus.SendMessage_M("CameraMoveBounds", "");
        Run(60.0f);
    }
    ~FullMap() {
        SetTableBytesLoader(nullptr);
        std::error_code ec;
        if (!saves.empty()) std::filesystem::remove_all(saves, ec);
    }
    void Step() {
        clock.Advance(kStep);
        engine.Step(kStep);
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) Step();
    }
};

void BM_FullyBuiltFirstMapFixedStep(benchmark::State& state) {
    FullMap map;
    long long allocations = 0, allocatingSteps = 0;
    for (auto _ : state) {
        const long long before = gh::testing::HeapCalls();
        map.Step();
        const long long made = gh::testing::HeapCalls() - before;
        allocations += made;
        allocatingSteps += made > 0 ? 1 : 0;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["allocating_steps_pct"] = 100.0 * static_cast<double>(allocatingSteps) / steps;
    // Game seconds played per wall-clock second (the headless speed this cost allows).
    state.counters["x_real_time"] = benchmark::Counter(kStep, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FullyBuiltFirstMapFixedStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
