#pragma once

#include "engine/core/Time.h"

namespace app {

// Turns real time into the engine's fixed ticks of 1/60 s, whatever the
// display's rate: time accumulates and each whole step is one tick. After a
// stall it catches up at most kMaxCatchUp ticks and lets the rest go, so
// the game slows down instead of racing.
class FixedStepClock {
public:
    static constexpr double kStep = 1.0 / engine::Time::kTicksPerSecond;
    static constexpr int kMaxCatchUp = 5;

    // Adds the real time since the last call; returns the ticks to run now.
    int Advance(double realSeconds);
    // The real time tick `tick` (0 for the first) of those Advance just gave
    // stands for, given the real time `now` of that call: the ticks end one
    // step apart, the last where the accumulated time ran out. Input that
    // happened by then belongs to that tick.
    double TickEnd(int tick, double now) const;

private:
    double accumulated_ = 0.0;
    int due_ = 0;
};

}  // namespace app
