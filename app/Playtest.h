#pragma once

#include "app/RunWatch.h"

#include "engine/core/Time.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace app {

// Measures the levels headless: each built-in player on a row of seeds, and
// a bird left alone, per level, printed as tables.
class Playtest {
public:
    // Who flies a run: nobody, the expert or the casual player.
    enum class Pilot { None, Expert, Casual };

    // Three minutes of play after the countdown.
    static constexpr int64_t kPlayLimitTicks = 3 * 60 * engine::Time::kTicksPerSecond;
    static constexpr int kSeeds = 20;
    // A bird left alone must be down within this much play.
    static constexpr int64_t kIdleLimitTicks = 5 * engine::Time::kTicksPerSecond;

    struct Run {
        RunWatch::Outcome outcome = RunWatch::Outcome::Playing;
        int64_t playTicks = 0;
        // The magazine was empty at some tick of play.
        bool ranDry = false;
    };

    // The economy run ends by this much play if a purchase never comes.
    static constexpr int64_t kEconomyLimitTicks = 120 * 60 * engine::Time::kTicksPerSecond;

    // When, in ticks of play summed over the runs (countdowns left out), the
    // economy run could first buy each thing; empty if it never could.
    struct Economy {
        std::optional<int64_t> levelTwoBought;
        std::optional<int64_t> levelThreeBought;
        std::optional<int64_t> birdPriceReached;
        int runs = 0;
    };

    // One run of a level from a fresh preference file (nothing bought,
    // nothing banked) in `scratch`. Stops when a page shows the end, or at
    // `limitTicks` of play.
    static Run Play(int level, uint64_t seed, Pilot pilot, int64_t limitTicks, const std::filesystem::path& scratch);
    // A built-in player from a fresh preference file with no
    // advertisements: replays level one, buys level two in the menu as soon
    // as it can, then replays level two (the vulture must die first) until it
    // can buy level three. Coins spent on reloads count.
    static Economy PlayEconomy(uint64_t seed, Pilot pilot, const std::filesystem::path& scratch);
    // Plays every level and the economy run with both players, and prints the tables.
    static void Measure(std::ostream& out);
};

}  // namespace app
