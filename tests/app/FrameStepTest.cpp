#include "app/FrameStep.h"
#include "app/Session.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Display.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AppServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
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

    app::Session& StartSession(std::optional<int> scene = std::nullopt) {
        session.reset();  // one engine at a time
        session = std::make_unique<app::Session>(options);
        session->Start(scene);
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
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FrameStepTest, AQuitDuringTheTicksEndsTheFrameAndTheRun) {
    app::Session& game = StartSession();
    app::FrameStep step(game, options, clock, display, err);
    game.SetAfterTick([&game] {
        if (game.engine().tickCount() == 2) game.services().app().Quit();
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
                         [](const auto& row) { return std::string(row.param.name); });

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

// A swipe as a touch screen reports it: a finger down, a move every 1/240 s,
// 300 px up over ten ticks' time, then up. Each event is dated and reaches
// the engine when the display next handles its events, as the desktop's
// pump and a browser's queue do.
class DatedSwipe {
public:
    static constexpr int kMoves = 40;
    static constexpr double kMoveSeconds = 1.0 / 240.0;

    DatedSwipe(double start, engine::Vector2 from) : start_(start), from_(from) {}

    // Queues the events that happened by `now`.
    void QueueUntil(engine::InputSystem& input, double now) {
        for (; next_ <= kMoves + 1 && TimeOf(next_) <= now; ++next_) {
            if (next_ == 0) {
                input.QueueTouchDown(kFinger, from_, TimeOf(next_));
            } else if (next_ <= kMoves) {
                input.QueueTouchMove(kFinger, PositionOf(next_), TimeOf(next_));
            } else {
                input.QueueTouchUp(kFinger, PositionOf(kMoves), TimeOf(next_));
            }
        }
    }

private:
    static constexpr int kFinger = 1;
    static constexpr float kLength = 300.0f;

    double TimeOf(int event) const { return start_ + event * kMoveSeconds; }
    engine::Vector2 PositionOf(int move) const {
        return {from_.x, from_.y + kLength * static_cast<float>(move) / static_cast<float>(kMoves)};
    }

    double start_;
    engine::Vector2 from_;
    int next_ = 0;
};

int CountLines(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// The bird flaps on every tick the finger is seen moving, so a display that
// runs several ticks a frame must still show the finger moving in each.
TEST_F(FrameStepTest, TheSameSwipeFlapsAsOftenAtEveryDisplayRate) {
    options.trace = (scratch / "trace.jsonl").string();
    const double start = clock.now;
    // The level loads after the first tick and counts down three seconds; the
    // swipe starts half a second into play, between two events' ticks.
    const double swipeStart = start + 3.5 + 0.0021;
    std::vector<int> flaps;
    for (const int hertz : {60, 20, 30, 144}) {
        clock.now = start;
        app::Session& game = StartSession(1);
        app::FrameStep step(game, options, clock, display, err);
        DatedSwipe swipe(swipeStart, {400.0f, 400.0f});
        for (int frame = 1; clock.now < swipeStart + 0.5; ++frame) {
            clock.now = start + frame / static_cast<double>(hertz);
            swipe.QueueUntil(game.engine().input(), clock.now);
            ASSERT_TRUE(step.Frame());
        }
        session.reset();  // the trace is complete
        flaps.push_back(CountLines(scratch / "trace.jsonl", "\"PlayerTap\""));
    }
    ASSERT_GE(flaps[0], 5) << "at 60 Hz most of the swipe's ten ticks flap";
    EXPECT_EQ(flaps, std::vector<int>(flaps.size(), flaps[0])) << "60, 20, 30 and 144 Hz";
}

// Minimised or unfocused, the display runs no frames; when it is back the
// game goes on from where it was, with no ticks for the time away.
TEST_F(FrameStepTest, TimeAwayFromTheDisplayRunsNoTicks) {
    app::FrameStep step(StartSession(), options, clock, display, err);
    clock.now += 3.0 / 60.0;
    step.Frame();
    ASSERT_EQ(ticks(), 3);
    clock.now += 120.0;
    step.Resume();
    clock.now += 1.0 / 60.0;
    step.Frame();
    EXPECT_EQ(ticks(), 4) << "one tick for the frame since the return, none for the two minutes away";
}

// P is the pause key: inside a level it is the back key (the level's pause),
// in the menu it does nothing (Escape there asks to leave the game).
TEST_F(FrameStepTest, ThePauseKeyIsTheBackKeyOnlyInsideALevel) {
    for (const int scene : {0, 1}) {
        app::Session& game = StartSession(scene);
        app::FrameStep step(game, options, clock, display, err);
        clock.now += 1.0 / 60.0;
        step.Frame();  // the level loads at the end of the first tick
        game.engine().input().QueuePauseKey();
        clock.now += 1.0 / 60.0;
        step.Frame();
        EXPECT_EQ(game.engine().input().backKeyDown(), scene == 1) << "scene " << scene;
    }
}

}  // namespace
