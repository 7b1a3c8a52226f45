// One full save of a late-game record: serialise, encipher, write (synced, renamed); the part of
// a timed save that runs on the frame thread (goal: under 1 ms). The full save is the writer
// thread's work; the store compares the file with the document it holds instead of parsing it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/LateGameRecord.h"
#include "engine/platform/SaveStore.h"
#include "src/state/SaveSceneDomain.h"

namespace {

using bench_support::LateGame;
using bench_support::TempFolder;

void BM_SerialiseLateGame(benchmark::State& state) {
    const SaveSceneDomain root = LateGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = gh::ToJsonText(root);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerialiseLateGame)->Unit(benchmark::kMicrosecond);

void BM_FullSaveLateGame(benchmark::State& state) {
    const SaveSceneDomain root = LateGame();
    const std::filesystem::path folder = TempFolder();
    gh::SaveSettings settings;
    settings.folder = folder;
    settings.password = "bench password";
    gh::SaveStore store(settings);
    store.Save<std::string>("ghvn", "FileName", "ghvn");
    store.Save("ghvn", "qorv123", root);  // the key is derived once, as in a run
    for (auto _ : state) store.Save("ghvn", "qorv123", root);
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(store.FilePath("ghvn")));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FullSaveLateGame)->Unit(benchmark::kMillisecond);

void BM_LoadLateGame(benchmark::State& state) {
    const std::filesystem::path folder = TempFolder();
    gh::SaveSettings settings;
    settings.folder = folder;
    settings.password = "bench password";
    gh::SaveStore store(settings);
    store.Save("ghvn", "qorv123", LateGame());
    for (auto _ : state) benchmark::DoNotOptimize(store.Load<SaveSceneDomain>("ghvn", "qorv123"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

// What a timed save does on the frame thread: a snapshot of the record that shares nothing with
// the live one, handed to the writer (which serialises, enciphers and writes it on its thread).
void BM_SaveFrameThreadPart(benchmark::State& state) {
    const SaveSceneDomain root = LateGame();
    for (auto _ : state) {
        auto copy = std::make_shared<SaveSceneDomain>(root.Snapshot());
        benchmark::DoNotOptimize(copy);
    }
    state.counters["goal_ms"] = 1.0;
}
BENCHMARK(BM_SaveFrameThreadPart)->Unit(benchmark::kMillisecond);


}  // namespace
