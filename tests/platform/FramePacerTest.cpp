#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPeriod = 1.0 / 60.0;

// Runs frames that each take `work` seconds to present, then sleep what the
// pacer asks, cut to whole milliseconds as SDL_Delay sleeps; the frames a
// second that come out.
double FramesPerSecond(double work, int frames) {
    platform::FramePacer pacer;
    double now = 0.0;
    for (int i = 0; i < frames; ++i) {
        now += work;
        now += std::floor(pacer.WaitAfter(now, kPeriod) * 1000.0) / 1000.0;
    }
    return frames / now;
}

TEST(FramePacer, HoldsTheDisplayRateWhenPresentingDoesNotWait) {
    struct Case {
        double work;
        double fps;
    };
    const Case cases[] = {
        {0.001, 60.0},  // a quick frame waits most of the period
        {0.010, 60.0},  // a slow one (more than half the period) still waits the rest
        {0.025, 40.0},  // one slower than the period runs as fast as it can
    };
    for (const Case& c : cases) EXPECT_NEAR(FramesPerSecond(c.work, 600), c.fps, 0.2) << "work " << c.work;
}

TEST(FramePacer, NeitherWaitsAfterTheDisplayHeldTheFrameNorHurriesAfterALateOne) {
    platform::FramePacer pacer;
    EXPECT_EQ(pacer.WaitAfter(0.0, kPeriod), 0.0);
    // Held back by vsync to the next refresh: due already.
    EXPECT_EQ(pacer.WaitAfter(kPeriod, kPeriod), 0.0);
    // Half a second late (a load): the beat starts again from here...
    EXPECT_EQ(pacer.WaitAfter(0.5 + kPeriod, kPeriod), 0.0);
    // ...so a quick frame after it waits out its own period, not none.
    EXPECT_NEAR(pacer.WaitAfter(0.5 + kPeriod + 0.002, kPeriod), kPeriod - 0.002, 1e-9);
}

}  // namespace
