#include "app/FrameStep.h"
#include "app/Session.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Display.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AppServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Real time that moves only when the test says.
class ManualClock final : public engine::Clock {
public:
    double Seconds() const override { return now; }
    double now = 100.0;
};

// Remembers what the frame step asked it to draw and save.
class RecordingDisplay final : public engine::Display {
public:
    struct Shot {
        std::filesystem::path file;
        int drawsBefore = 0;
    };

    void Run(engine::FrameClient&) override { FAIL() << "the frame step never runs the loop"; }
    void Draw(const engine::DrawList&, std::span<const engine::DrawItem> topItems) override {
        ++draws;
        topTexts.clear();
        for (const engine::DrawItem& item : topItems) {
            if (item.kind == engine::DrawKind::UiText) topTexts.emplace_back(item.text);
        }
    }
    void SaveScreenshot(const std::filesystem::path& file) override {
        shots.push_back({file, draws});
        if (failSaving) throw std::runtime_error(file.string() + ": cannot write the PNG");
    }

    int draws = 0;
    std::vector<std::string> topTexts;
    std::vector<Shot> shots;
    bool failSaving = false;
};

class FrameStepTest : public ::testing::Test {
protected:
    FrameStepTest() { options.prefs = scratch / "prefs.json"; }

    app::Session& StartSession() {
        session.reset();  // one engine at a time
        session = std::make_unique<app::Session>(options);
        session->Start(std::nullopt);
        return *session;
    }
    int64_t ticks() const { return session->engine().tickCount(); }

    engine::testing::TempDir scratch;
    app::Options options;
    std::unique_ptr<app::Session> session;
    ManualClock clock;
    RecordingDisplay display;
    std::ostringstream err;
};

struct PaceCase {
    const char* name;
    std::vector<double> frames;      // real seconds before each frame
    std::vector<int64_t> tickCount;  // the engine's ticks after each frame
};

void PrintTo(const PaceCase& c, std::ostream* out) { *out << c.name; }

class FrameStepPaceTest : public FrameStepTest, public ::testing::WithParamInterface<PaceCase> {};

// Each frame runs the ticks due since the frame before, one draw each.
TEST_P(FrameStepPaceTest, RunsTheTicksDueSinceTheLastFrame) {
    const PaceCase& c = GetParam();
    app::FrameStep step(StartSession(), options, clock, display, err);
    std::vector<int64_t> seen;
    for (const double seconds : c.frames) {
        clock.now += seconds;
        EXPECT_TRUE(step.Frame());
        seen.push_back(ticks());
    }
    EXPECT_EQ(seen, c.tickCount);
    EXPECT_EQ(display.draws, static_cast<int>(c.frames.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FrameStepPaceTest,
    ::testing::Values(PaceCase{"sixtyHertz", {1.0 / 60.0, 1.0 / 60.0, 1.0 / 60.0}, {1, 2, 3}},
                      PaceCase{"thirtyHertz", {1.0 / 30.0, 1.0 / 30.0}, {2, 4}},
                      PaceCase{"oneTwentyHertz", {1.0 / 120.0, 1.0 / 120.0, 1.0 / 120.0, 1.0 / 120.0}, {0, 1, 1, 2}},
                      // A stall catches up five ticks, not the two seconds' worth.
                      PaceCase{"stall", {1.0 / 60.0, 2.0, 1.0 / 60.0}, {1, 6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameStepTest, AQuitDuringTheTicksEndsTheFrameAndTheRun) {
    app::Session& game = StartSession();
    app::FrameStep step(game, options, clock, display, err);
    game.SetAfterTick([&game] {
        if (game.engine().tickCount() == 2) game.appServices().Quit();
    });
    clock.now += 4.0 / 60.0;
    EXPECT_FALSE(step.Frame());
    EXPECT_EQ(ticks(), 2) << "no tick after the quit";
    EXPECT_EQ(display.draws, 0);
}

struct ShotCase {
    const char* name;
    std::optional<int64_t> atTick;
    int framesBeforeShot;  // -1: none until the run ends
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }

class FrameStepShotTest : public FrameStepTest, public ::testing::WithParamInterface<ShotCase> {};

// One picture, of the first frame drawn at or after --at-tick, or of the
// last frame as the run ends.
TEST_P(FrameStepShotTest, SavesOnePictureOfTheFrameAsked) {
    const ShotCase& c = GetParam();
    options.screenshot = scratch / "shot.png";
    options.atTick = c.atTick;
    app::FrameStep step(StartSession(), options, clock, display, err);
    for (int frame = 0; frame < 4; ++frame) {
        clock.now += 2.0 / 60.0;  // two ticks a frame
        ASSERT_TRUE(step.Frame());
    }
    step.Finish();
    ASSERT_EQ(display.shots.size(), 1u);
    EXPECT_EQ(display.shots[0].file, *options.screenshot);
    if (c.framesBeforeShot < 0) {
        EXPECT_EQ(display.draws, 5) << "the last frame drawn again for the picture";
        EXPECT_EQ(display.shots[0].drawsBefore, 5);
    } else {
        EXPECT_EQ(display.draws, 4);
        EXPECT_EQ(display.shots[0].drawsBefore, c.framesBeforeShot);
    }
    EXPECT_NE(err.str().find("screenshot saved to"), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Ticks, FrameStepShotTest,
                         ::testing::Values(ShotCase{"atTickZero", 0, 1}, ShotCase{"betweenFrames", 3, 2},
                                           ShotCase{"onAFrame", 4, 2}, ShotCase{"neverReached", 100, -1},
                                           ShotCase{"noTickGiven", std::nullopt, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameStepTest, APictureThatCannotBeSavedIsReportedAndPlayGoesOn) {
    options.screenshot = "/no/such/folder/shot.png";
    options.atTick = 1;
    display.failSaving = true;
    app::FrameStep step(StartSession(), options, clock, display, err);
    clock.now += 1.0 / 60.0;
    EXPECT_TRUE(step.Frame());
    EXPECT_NE(err.str().find("/no/such/folder/shot.png: cannot write the PNG"), std::string::npos) << err.str();
    clock.now += 1.0 / 60.0;
    EXPECT_TRUE(step.Frame());
    step.Finish();
    EXPECT_EQ(display.shots.size(), 1u) << "tried once";
}

TEST_F(FrameStepTest, TheFrameFiguresAreDrawnOnTopOnlyWithFps) {
    for (const bool fps : {false, true}) {
        options.fps = fps;
        RecordingDisplay shown;
        app::FrameStep step(StartSession(), options, clock, shown, err);
        for (int frame = 0; frame < 40; ++frame) {
            clock.now += 1.0 / 60.0;
            step.Frame();
        }
        if (fps) {
            ASSERT_EQ(shown.topTexts.size(), 1u);
            EXPECT_NE(shown.topTexts[0].find("fps"), std::string::npos) << shown.topTexts[0];
        } else {
            EXPECT_TRUE(shown.topTexts.empty());
        }
    }
}

}  // namespace
