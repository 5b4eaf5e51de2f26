#include "app/CasualPlayer.h"
#include "app/Session.h"

#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using app::CasualPlayer;
using app::RunWatch;

namespace {

constexpr int kSteerFinger = 0;
constexpr int kRightFinger = 1;
// Long enough that a run whose bird falls before the boss flies in (at about
// 30 s of play) is followed by one that meets the boss and fires at it.
constexpr int64_t kTicks = 90 * 60;

// One finger's touch from its first tick down to the tick it came up.
struct Stroke {
    int64_t began = 0;
    int64_t ended = -1;
    engine::Vector2 from;
    engine::Vector2 to;
    int moves = 0;
};

class CasualPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(scratch); }
    void TearDown() override { std::filesystem::remove_all(scratch); }

    app::Options LevelOne(uint64_t seed, const std::string& name) const {
        app::Options options;
        options.headless = true;
        options.seed = seed;
        options.seedGiven = true;
        options.scene = 1;
        options.autoplay = true;
        options.casual = true;
        options.prefs = scratch / ("prefs-" + name + ".json");
        return options;
    }

    // Flies level one, starting it again after each run, and notes every
    // stroke of each finger by the player's ticks of play. A stroke the end
    // of a run cut short is left out.
    void Fly(uint64_t seed) {
        app::Session session(LevelOne(seed, "fly"));
        session.Start(1);
        CasualPlayer player(session.engine(), seed);
        for (int64_t tick = 0; tick < kTicks; ++tick) {
            player.Act();
            session.Tick();
            const bool playing = player.outcome() == RunWatch::Outcome::Playing;
            for (const engine::Touch& touch : session.engine().input().touches()) {
                Note(touch, player.playTicks(), playing);
            }
            if (!playing) session.engine().world().RequestSceneLoad(1);
        }
    }

    void Note(const engine::Touch& touch, int64_t at, bool playing) {
        const auto onEighths = [](float value) { return value * 8.0f == std::trunc(value * 8.0f); };
        if (!onEighths(touch.position.x) || !onEighths(touch.position.y)) offGrid.push_back(touch.position);
        std::vector<Stroke>& strokes = touch.fingerId == kSteerFinger ? steering : right;
        if (touch.phase == engine::TouchPhase::Began) strokes.push_back({at, -1, touch.position, touch.position, 0});
        if (strokes.empty() || strokes.back().ended >= 0) return;
        if (!playing) {
            strokes.pop_back();
        } else if (touch.phase == engine::TouchPhase::Moved) {
            ++strokes.back().moves;
            strokes.back().to = touch.position;
        } else if (touch.phase == engine::TouchPhase::Ended) {
            strokes.back().ended = at;
        }
    }

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("skyquill-casual-test-" + std::to_string(getpid()));
    std::vector<Stroke> steering;
    std::vector<Stroke> right;
    std::vector<engine::Vector2> offGrid;
};

class CasualSeeds : public CasualPlayerTest, public ::testing::WithParamInterface<uint64_t> {};

// Every swipe is a person's: 60-150 px mostly upright over 5-12 ticks, begun on
// the left half, the first a reaction time into play and each next one a
// reaction time after the last came up.
TEST_P(CasualSeeds, SwipesAsAPersonSwipes) {
    Fly(GetParam());
    ASSERT_GE(steering.size(), 3U);
    for (std::size_t at = 0; at < steering.size(); ++at) {
        const Stroke& swipe = steering[at];
        if (swipe.ended < 0) continue;
        const float rise = std::fabs(swipe.to.y - swipe.from.y);
        EXPECT_GE(rise, 59.9f) << "swipe " << at;
        EXPECT_LE(rise, 150.1f) << "swipe " << at;
        EXPECT_LE(std::fabs(swipe.to.x - swipe.from.x), 0.25f * rise + 0.1f) << "swipe " << at;
        EXPECT_GE(swipe.moves, 5) << "swipe " << at;
        EXPECT_LE(swipe.moves, 12) << "swipe " << at;
        EXPECT_GE(swipe.from.x, 200.0f) << "swipe " << at;
        EXPECT_LE(swipe.from.x, 700.0f) << "swipe " << at;
        const int64_t after = at == 0 ? 0 : steering[at - 1].ended;
        EXPECT_GE(swipe.began - after, CasualPlayer::kQuickestReaction) << "swipe " << at;
    }
}

// Taps on the right half come at most five a second, each held 3-6 ticks.
TEST_P(CasualSeeds, TapsAsAPersonTaps) {
    Fly(GetParam());
    ASSERT_GE(right.size(), 3U);
    for (std::size_t at = 0; at < right.size(); ++at) {
        const Stroke& tap = right[at];
        if (tap.ended >= 0) {
            EXPECT_GE(tap.ended - tap.began, 3) << "tap " << at;
            EXPECT_LE(tap.ended - tap.began, 6) << "tap " << at;
        }
        EXPECT_EQ(tap.moves, 0) << "tap " << at;
        if (at > 0) {
            EXPECT_GE(tap.began - right[at - 1].began, 12) << "tap " << at;
        }
    }
}

// A touch screen reports whole eighths of a reference pixel: every down,
// move and lift lands on one, as a real screen's would (and a replay codes
// such positions cheaply).
TEST_P(CasualSeeds, TouchesLandOnTheScreensEighths) {
    Fly(GetParam());
    ASSERT_GE(steering.size(), 3U);
    ASSERT_GE(right.size(), 3U);
    ASSERT_TRUE(offGrid.empty()) << offGrid.size() << " touches off the eighths, the first at (" << offGrid[0].x << ", "
                                 << offGrid[0].y << ")";
}

INSTANTIATE_TEST_SUITE_P(Seeds, CasualSeeds, ::testing::Values(1U, 4U, 9U));

std::string TraceOf(const app::Options& options, uint64_t seed) {
    {
        app::Session session(options);
        session.Start(1);
        CasualPlayer player(session.engine(), seed);
        for (int64_t tick = 0; tick < kTicks && player.outcome() == RunWatch::Outcome::Playing; ++tick) {
            player.Act();
            session.Tick();
        }
    }
    std::ifstream file(*options.trace);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(CasualPlayerTest, OneSeedPlaysTheSameRunTwice) {
    app::Options first = LevelOne(6, "first");
    first.trace = (scratch / "first.jsonl").string();
    app::Options second = LevelOne(6, "second");
    second.trace = (scratch / "second.jsonl").string();
    const std::string trace = TraceOf(first, 6);
    EXPECT_NE(trace.find("PlayerTap"), std::string::npos);
    EXPECT_EQ(trace, TraceOf(second, 6));
}

// What the game's generator gives next once the countdown is over, after the
// casual player (when `acts` > 0) acted that many times on the still screen;
// and whether the next tick then saw its touches.
std::pair<int, bool> GameDrawAfter(const app::Options& options, int acts) {
    app::Session session(options);
    session.Start(1);
    const RunWatch watch(session.engine());
    // The level shows a few ticks after the start, its countdown a while.
    for (int tick = 0; tick < 600 && (tick < 10 || watch.countdownShown()); ++tick) session.Tick();
    EXPECT_FALSE(watch.countdownShown());
    CasualPlayer player(session.engine(), options.seed);
    for (int act = 0; act < acts; ++act) player.Act();
    const int drawn = session.engine().world().random().Range(0, 1 << 30);
    session.Tick();
    return {drawn, !session.engine().input().touches().empty()};
}

// The player's own dice serve its errors: acting on a still screen, it
// swipes and taps, and the game's generator gives what it gives without it.
TEST_F(CasualPlayerTest, LeavesTheGamesRandomNumbersAlone) {
    const auto [watched, touched] = GameDrawAfter(LevelOne(8, "watched"), 60);
    const auto [alone, untouched] = GameDrawAfter(LevelOne(8, "alone"), 0);
    EXPECT_EQ(watched, alone);
    EXPECT_TRUE(touched);
    EXPECT_FALSE(untouched);
}

}  // namespace
