// The tick thread's part of a save in play: the store hands its values to
// the writer thread and returns. Budget: at most 0.1 ms, worst case (wall
// time, so a busy machine's preemption counts against it too).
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

// The worst of many timed calls, and how many went over the budget.
template <class Call> void TimeEach(benchmark::State& state, Call&& call) {
    double worst = 0.0;
    int overBudget = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, took);
        if (took > 100.0) ++overBudget;
    }
    state.counters["worst_us"] = worst;
    state.counters["over_100us"] = overBudget;
}

void SaveInPlay(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skyquill-save-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        engine::PreferenceStore store(folder / "prefs.json");
        for (const char* key : kKeys) store.SetInt(key, 1);
        store.PrepareSaves();  // as the game does at start-up
        int score = 0;
        TimeEach(state, [&] {
            store.SetInt("LevelOneHighScore", ++score);
            store.SaveLater();
        });
        store.WaitForSaves();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveInPlay)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The machine's own floor for the figure above: the same values set and
// copied, with no writer. Its worst is preemption by other work alone.
void SaveInPlayControl(benchmark::State& state) {
    engine::PreferenceStore store;
    for (const char* key : kKeys) store.SetInt(key, 1);
    engine::PreferenceStore::Values copy = store.all();
    int score = 0;
    TimeEach(state, [&] {
        store.SetInt("LevelOneHighScore", ++score);
        for (auto& [key, value] : copy) value = store.GetInt(key);
        benchmark::DoNotOptimize(copy);
    });
}
BENCHMARK(SaveInPlayControl)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
