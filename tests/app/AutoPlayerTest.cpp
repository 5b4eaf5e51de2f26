#include "app/AutoPlayer.h"
#include "app/Playtest.h"
#include "app/Session.h"

#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

using app::Playtest;
using app::RunWatch;

namespace {

// A fresh folder for the runs' preference files, removed afterwards.
class AutoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(scratch); }
    void TearDown() override { std::filesystem::remove_all(scratch); }

    // The process id keeps test processes that run side by side out of each other's folders. Tests
    // in one process share the path, one after another.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("skyquill-autoplayer-test-" + std::to_string(getpid()));
};

TEST_F(AutoPlayerTest, KillsTheBossOfLevelOneWithinThePlayLimit) {
    const Playtest::Run run = Playtest::Play(1, 1, Playtest::Pilot::Expert, Playtest::kPlayLimitTicks, scratch);
    EXPECT_EQ(run.outcome, RunWatch::Outcome::Won);
    EXPECT_LT(run.playTicks, Playtest::kPlayLimitTicks);
}

TEST_F(AutoPlayerTest, TheSameSeedPlaysTheSameRun) {
    const Playtest::Run first = Playtest::Play(1, 3, Playtest::Pilot::Expert, Playtest::kPlayLimitTicks, scratch);
    const Playtest::Run second = Playtest::Play(1, 3, Playtest::Pilot::Expert, Playtest::kPlayLimitTicks, scratch);
    EXPECT_EQ(first.outcome, second.outcome);
    EXPECT_EQ(first.playTicks, second.playTicks);
}

// The same stretch of play that a bird left alone does not survive, the
// built-in player flies through.
TEST_F(AutoPlayerTest, OutlivesABirdLeftAlone) {
    const Playtest::Run idle = Playtest::Play(1, 2, Playtest::Pilot::None, Playtest::kIdleLimitTicks, scratch);
    const Playtest::Run flown = Playtest::Play(1, 2, Playtest::Pilot::Expert, Playtest::kIdleLimitTicks, scratch);
    EXPECT_EQ(idle.outcome, RunWatch::Outcome::Died);
    EXPECT_EQ(flown.outcome, RunWatch::Outcome::Playing);
    EXPECT_EQ(flown.playTicks, Playtest::kIdleLimitTicks);
}

// Left alone until the bird is down; how many ticks of play that took.
int64_t TicksUntilDown(app::Session& session, const app::AutoPlayer& player) {
    int64_t ticks = 0;
    for (; ticks < 3 * Playtest::kIdleLimitTicks && player.outcome() != RunWatch::Outcome::Died; ++ticks) {
        session.Tick();
    }
    return ticks;
}

// One player and one watch over two runs of the level: what they read of the
// first run's screen must not stand in for the second's.
TEST_F(AutoPlayerTest, KeepsReadingTheScreenAfterTheLevelRestarts) {
    app::Options options;
    options.headless = true;
    options.seed = 2;
    options.seedGiven = true;
    options.scene = 1;
    options.prefs = scratch / "prefs-restart.json";
    app::Session session(options);
    session.Start(1);
    app::AutoPlayer player(session.engine());
    ASSERT_LT(TicksUntilDown(session, player), 3 * Playtest::kIdleLimitTicks);

    session.engine().world().RequestSceneLoad(1);
    session.Tick();
    EXPECT_EQ(player.outcome(), RunWatch::Outcome::Playing);
    const int64_t before = player.playTicks();
    for (int64_t tick = 0; tick < 2 * Playtest::kIdleLimitTicks; ++tick) {
        player.Act();
        session.Tick();
    }
    EXPECT_EQ(player.outcome(), RunWatch::Outcome::Playing);
    EXPECT_GT(player.playTicks(), before + Playtest::kIdleLimitTicks);
    EXPECT_LT(TicksUntilDown(session, player), 3 * Playtest::kIdleLimitTicks);
}

class IdleBirdTest : public AutoPlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(IdleBirdTest, IsDownWithinFiveSecondsOfPlay) {
    const Playtest::Run run = Playtest::Play(GetParam(), 1, Playtest::Pilot::None, Playtest::kIdleLimitTicks, scratch);
    EXPECT_EQ(run.outcome, RunWatch::Outcome::Died);
    EXPECT_GT(run.playTicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, IdleBirdTest, ::testing::Values(1, 2, 3));

}  // namespace
