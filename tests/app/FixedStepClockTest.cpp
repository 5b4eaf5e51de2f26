#include "app/FixedStepClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::FixedStepClock;

namespace {

struct DisplayCase {
    const char* name;
    std::vector<double> frames;  // real seconds between display frames
    std::vector<int> ticks;      // ticks run at each frame
};

void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

std::vector<double> Repeat(double seconds, int count) {
    return std::vector<double>(static_cast<std::size_t>(count), seconds);
}

class FixedStepClockTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FixedStepClockTest, RunsTheTicksThatRealTimeHasDue) {
    const DisplayCase& c = GetParam();
    FixedStepClock clock;
    std::vector<int> ticks;
    for (const double frame : c.frames) ticks.push_back(clock.Advance(frame));
    EXPECT_EQ(ticks, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FixedStepClockTest,
    ::testing::Values(DisplayCase{"sixtyHertz", Repeat(1.0 / 60.0, 4), {1, 1, 1, 1}},
                      // Timers on a 60 Hz display read a little either side of the step.
                      DisplayCase{"sixtyHertzWithJitter", {0.0166, 0.0168, 0.0165, 0.0167, 0.0166}, {1, 1, 1, 1, 1}},
                      DisplayCase{"thirtyHertz", Repeat(1.0 / 30.0, 3), {2, 2, 2}},
                      DisplayCase{"oneTwentyHertz", Repeat(1.0 / 120.0, 6), {0, 1, 0, 1, 0, 1}},
                      // A stall catches up five ticks and lets the rest go, so the next frame runs one.
                      DisplayCase{"stall", {1.0 / 60.0, 1.0, 1.0 / 60.0}, {1, 5, 1}},
                      DisplayCase{"clockGoingBack", {-0.5, 1.0 / 60.0}, {0, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FixedStepClockRate, AnyDisplayRateRunsSixtyTicksASecond) {
    for (const int hertz : {50, 60, 75, 120, 144, 165, 240}) {
        FixedStepClock clock;
        int ticks = 0;
        for (int frame = 0; frame < hertz * 10; ++frame) ticks += clock.Advance(1.0 / hertz);
        EXPECT_NEAR(ticks, 600, 1) << hertz << " Hz";
    }
}

struct TickEndCase {
    const char* name;
    std::vector<double> frames;  // real seconds between frames; the last one is checked
    std::vector<double> ends;    // real time each of its ticks stands for, from the start
};

void PrintTo(const TickEndCase& c, std::ostream* out) { *out << c.name; }

class FixedStepTickEndTest : public ::testing::TestWithParam<TickEndCase> {};

// Ticks stand for the real times one step apart from the start, whatever the
// frames; after a stall the ticks run stand for the frame's last moments.
TEST_P(FixedStepTickEndTest, TicksStandForTheirOwnRealTimes) {
    const TickEndCase& c = GetParam();
    FixedStepClock clock;
    double now = 0.0;
    int ticks = 0;
    for (const double frame : c.frames) {
        now += frame;
        ticks = clock.Advance(frame);
    }
    ASSERT_EQ(ticks, static_cast<int>(c.ends.size()));
    for (int tick = 0; tick < ticks; ++tick) {
        EXPECT_NEAR(clock.TickEnd(tick, now), c.ends[static_cast<std::size_t>(tick)], 1e-9) << "tick " << tick;
    }
}

constexpr double kStep = FixedStepClock::kStep;

INSTANTIATE_TEST_SUITE_P(
    Displays, FixedStepTickEndTest,
    ::testing::Values(TickEndCase{"twentyHertz", Repeat(1.0 / 20.0, 2), {4 * kStep, 5 * kStep, 6 * kStep}},
                      TickEndCase{"fortyHertz", Repeat(1.0 / 40.0, 2), {2 * kStep, 3 * kStep}},
                      TickEndCase{"stall",
                                  {0.004, 1.0},
                                  {1.004 - 4 * kStep, 1.004 - 3 * kStep, 1.004 - 2 * kStep, 1.004 - kStep, 1.004}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
