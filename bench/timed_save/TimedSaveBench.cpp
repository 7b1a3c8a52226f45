// The frame-thread cost of a timed save: the record manager takes a snapshot of the late-game
// record in the frame and hands it to the writer thread, which serialises, enciphers, writes and
// syncs it. Beside it: serialising in the frame, and the whole write on the calling thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/LateGameRecord.h"
#include "engine/platform/SaveStore.h"
#include "src/state/RecordWriter.h"
#include "src/state/SaveSceneDomain.h"

namespace {

using bench_support::LateGame;
using bench_support::TempFolder;

gh::SaveSettings Settings(const std::filesystem::path& folder) {
    gh::SaveSettings settings;
    settings.folder = folder;
    settings.password = "bench password";
    return settings;
}

// What SaveData does in the frame: snapshot, hand over. The write itself runs on the writer's
// thread and is waited for outside the measured time.
void BM_TimedSaveFrameCost(benchmark::State& state) {
    const SaveSceneDomain root = LateGame();
    const std::filesystem::path folder = TempFolder();
    const gh::SaveSettings settings = Settings(folder);
    RecordWriter writer;
    const std::string type = gh::JsonTypeName<SaveSceneDomain>();
    writer.Submit(settings, "ghvn", "qorv123", type, gh::ToJson(root));  // the key is derived once, as in a run
    writer.Wait();
    for (auto _ : state) {
        auto snapshot = std::make_shared<const SaveSceneDomain>(root.Snapshot());
        writer.Submit(settings, "ghvn", "qorv123", type, [snapshot] { return gh::ToJson(*snapshot); });
        state.PauseTiming();
        writer.Wait();
        state.ResumeTiming();
    }
    state.counters["written"] = static_cast<double>(writer.Peek().written);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TimedSaveFrameCost)->Unit(benchmark::kMicrosecond);

// Serialising the record, which the frame would pay if it turned the record into text itself.
void BM_SerialiseInTheFrame(benchmark::State& state) {
    const SaveSceneDomain root = LateGame();
    for (auto _ : state) benchmark::DoNotOptimize(gh::ToJson(root));
}
BENCHMARK(BM_SerialiseInTheFrame)->Unit(benchmark::kMicrosecond);

// The same save written on the calling thread: what the frame would pay without the writer.
void BM_TimedSaveOnTheFrameThread(benchmark::State& state) {
    const SaveSceneDomain root = LateGame();
    const std::filesystem::path folder = TempFolder();
    gh::SaveStore store(Settings(folder));
    store.Save("ghvn", "qorv123", root);
    for (auto _ : state) store.Save("ghvn", "qorv123", root);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TimedSaveOnTheFrameThread)->Unit(benchmark::kMicrosecond);

}  // namespace
