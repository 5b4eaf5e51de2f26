// The tick thread's part of a save in play: the store hands its values to
// the writer thread and returns. Budget: at most 0.1 ms, worst case.
#include "engine/services/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

// The saved file holds all of these, so each save carries a full set of settings and not just the
// one score.
constexpr const char* kKeys[] = {
    "ActiveBirdNumber",     "PadlockState",      "PadlockStateScene2", "PadlockStateScene3", "EagleKilled",
    "VultureKilled",        "OwlKilled",         "TotalCoins",         "TotalDiamonds",      "FacebookShared",
    "TotalBulletsPerRound", "LevelOneHighScore", "LevelTwoHighScore",  "LevelThreeHighScore"};

void SaveInPlay(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skyquill-save-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Tracked by hand because the budget is on the slowest pass, which an average over 20000
    // passes would hide.
    double worst = 0.0;
    {
        // Scoped to this block, so the store is destroyed before its folder is removed.
        engine::PreferenceStore store(folder / "prefs.json");
        for (const char* key : kKeys) store.SetInt(key, 1);
        int score = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // The score differs on every pass, so each save has a changed value to carry.
            store.SetInt("LevelOneHighScore", ++score);
            store.SaveLater();
            const auto took = std::chrono::steady_clock::now() - start;
            worst = std::max(worst, std::chrono::duration<double, std::micro>(took).count());
        }
        // Outside the timed loop, so the wait for the writer does not count towards the worst
        // pass.
        store.WaitForSaves();
    }
    std::filesystem::remove_all(folder);
    state.counters["worst_us"] = worst;
}
BENCHMARK(SaveInPlay)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
