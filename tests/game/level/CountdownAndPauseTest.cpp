/*
 * Checks the countdown that precedes play and the freeze behind the pause page, by running a small
 * level scene tick by tick and reading what its pages show. Both fixtures own a LevelScene, whose
 * constructor has already run the level's first frame, so tick counts start from there. The
 * countdown tests follow the digit and the game-over flag, while the pause tests take one snapshot
 * of time scale, flags and pages and compare it whole. Time scale and the paused flag are static,
 * so they carry over from scene to scene.
 */
#include "LevelScene.h"

#include "engine/core/Time.h"
#include "game/level/PauseSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using level_testing::LevelScene;
using Clips = std::vector<std::string>;

namespace {

constexpr const char* kLabel = "/Canvas/CountdownPage/Label";

// Runs unpaused ticks and says what the countdown showed at each whole second.
class CountdownTest : public ::testing::Test {
protected:
    std::string Digit() { return scene.Text(kLabel); }
    // The controller keeps its game-over flag set until the countdown ends, so play has begun once
    // it is false.
    bool Playing() { return !scene.level()._gameOver(); }

    LevelScene scene;
};

TEST_F(CountdownTest, CountsThreeTwoOneInGameSecondsAndThenStartsPlay) {
    // The page was shown on the level's first frame, the tick before now.
    const struct {
        int tick;  // unpaused ticks since the page was shown
        const char* digit;
        bool playing;
    } timeline[] = {{0, "3", false},   {59, "3", false},  {60, "2", false}, {119, "2", false},
                    {120, "1", false}, {179, "1", false}, {180, "1", true}};
    int at = 0;
    for (const auto& step : timeline) {
        // Ticks are relative, so each step runs only the difference: 59 after 0, then 1 more to
        // reach 60.
        scene.Ticks(step.tick - at);
        at = step.tick;
        SCOPED_TRACE(step.tick);
        EXPECT_EQ(Digit(), step.digit);
        EXPECT_EQ(Playing(), step.playing);
    }
    EXPECT_FALSE(scene.Shown("/Canvas/CountdownPage"));
}

TEST_F(CountdownTest, APauseFreezesTheDigitAndPlayStartsAfterThreeUnpausedSeconds) {
    scene.Ticks(68);
    scene.PressBack();  // the 69th tick still moved time, then it froze
    ASSERT_TRUE(game::PauseSystem::isGamePaused);
    scene.Ticks(300);
    EXPECT_EQ(Digit(), "2");
    EXPECT_FALSE(Playing());
    scene.PressBack();  // this tick is still frozen
    ASSERT_FALSE(game::PauseSystem::isGamePaused);
    // 69 ticks before the pause and 50 now; the 300 frozen ones count for nothing, so the digit
    // changes on the next tick, the 120th.
    scene.Ticks(50);  // 119 unpaused ticks
    EXPECT_EQ(Digit(), "2");
    scene.Ticks(1);
    EXPECT_EQ(Digit(), "1");
    scene.Ticks(59);  // 179
    EXPECT_FALSE(Playing());
    scene.Ticks(1);
    EXPECT_TRUE(Playing());
}

TEST_F(CountdownTest, HidingThePageStopsTheCountdownAndShowingItAgainStartsFromThree) {
    scene.Ticks(130);
    ASSERT_EQ(Digit(), "1");
    scene.Object("/Canvas/CountdownPage").SetActive(false);
    scene.Ticks(120);
    EXPECT_FALSE(Playing());
    scene.Object("/Canvas/CountdownPage").SetActive(true);
    // Read with no tick between, so showing the page must itself reset the label.
    EXPECT_EQ(Digit(), "3");
    scene.Ticks(179);
    EXPECT_FALSE(Playing());
    scene.Ticks(1);
    EXPECT_TRUE(Playing());
}

// ---- Pause -------------------------------------------------------------

class PauseTest : public ::testing::Test {
protected:
    struct Seen {
        float timeScale;
        bool paused;       // the class-wide flag
        bool levelPaused;  // the controller's mirror
        bool pausePage;
        bool resumed;
        // Lets one EXPECT_EQ compare the five fields together.
        bool operator==(const Seen&) const = default;
    };
    Seen Now() {
        return {engine::Time::timeScale, game::PauseSystem::isGamePaused, scene.level().isGamePaused,
                scene.Shown("/Canvas/PausePage"), scene.Shown("/Canvas/Resumed")};
    }
    game::PauseSystem& pause() { return *scene.Object("/Level").GetComponent<game::PauseSystem>(); }

    static constexpr Seen kRunning{1.0f, false, false, false, false};
    static constexpr Seen kPaused{0.0f, true, true, true, false};
    static constexpr Seen kResumed{1.0f, false, false, false, true};

    LevelScene scene;
};

TEST_F(PauseTest, TwoBackPressesPauseAndResumeEachWithAClick) {
    ASSERT_EQ(Now(), kRunning);
    scene.PressBack();
    EXPECT_EQ(Now(), kPaused);
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{"ButtonClick"});
    scene.Ticks(10);
    EXPECT_EQ(Now(), kPaused);
    scene.PressBack();
    EXPECT_EQ(Now(), kResumed);
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{"ButtonClick"});
}

TEST_F(PauseTest, ResumeGameOnlyUnfreezesButLeavesThePageAndBothFlags) {
    pause().PauseGame();
    scene.sounds().TakeClips();
    pause().ResumeGameOnly();
    EXPECT_EQ(Now(), (Seen{1.0f, true, true, true, false}));
    EXPECT_EQ(scene.sounds().TakeClips(), Clips{});
    // The flag is still set, so this press takes the resume branch and does not pause again.
    scene.PressBack();
    EXPECT_EQ(Now(), kResumed);
}

TEST_F(PauseTest, TheClassWideFlagOutlivesASceneLoadSoTheFirstBackPressThereResumes) {
    pause().PauseGame();
    pause().ResumeGameOnly();
    scene.level().LoadScene(2);
    // The first tick ends with the load, the second runs the new level's first frame.
    scene.Ticks(2);
    ASSERT_EQ(scene.engine().world().activeSceneIndex(), 2);
    // The new controller starts with its own mirror false while the static flag is still true, so
    // the two disagree here.
    EXPECT_EQ(Now(), (Seen{1.0f, true, false, false, false}));
    scene.PressBack();
    EXPECT_EQ(Now(), kResumed);
    scene.PressBack();
    // The Resumed object stays shown from the press before, because pausing does not hide it.
    EXPECT_EQ(Now(), (Seen{0.0f, true, true, true, true}));
}

TEST_F(PauseTest, TheBackKeyPausesAlsoAfterDeath) {
    scene.level().OnPlayerDied();
    scene.PressBack();
    EXPECT_EQ(Now(), kPaused);
}

}  // namespace
