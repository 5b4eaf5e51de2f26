#include "app/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// A frame measured a hair short of a step (timer jitter on a 60 Hz display)
// still counts as one.
constexpr double kJitter = FixedStepClock::kStep * 0.02;

}  // namespace

int FixedStepClock::Advance(double realSeconds) {
    accumulated_ += std::max(realSeconds, 0.0);
    const int due = static_cast<int>(std::floor((accumulated_ + kJitter) / kStep));
    if (due > kMaxCatchUp) {
        accumulated_ = 0.0;
        due_ = kMaxCatchUp;
    } else {
        accumulated_ -= due * kStep;
        due_ = due;
    }
    return due_;
}

double FixedStepClock::TickEnd(int tick, double now) const {
    return now - accumulated_ - static_cast<double>(due_ - 1 - tick) * kStep;
}

}  // namespace app
