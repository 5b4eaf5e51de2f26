#include "platform/common/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

PeakLimiter::PeakLimiter(float ceiling, float releaseSamples)
    : ceiling_(ceiling), releaseStep_(1.0f - std::exp(-1.0f / std::max(releaseSamples, 1.0f))) {
    needed_.fill(1.0f);
    held_.fill(1.0f);
}

void PeakLimiter::Process(std::span<float> samples) {
    for (float& sample : samples) sample = Next(sample);
}

// The gain a sample needs is held for the look-ahead's length, then averaged
// over it: every gain the average takes in while a peak waits in the delay
// is at most the peak's own, so the peak leaves at or under the ceiling, and
// the gain goes down along a straight ramp rather than a step.
float PeakLimiter::Next(float sample) {
    const float magnitude = std::abs(sample);
    needed_[next_] = magnitude > ceiling_ ? ceiling_ / magnitude : 1.0f;
    const float lowest = *std::min_element(needed_.begin(), needed_.end());
    released_ = std::min(lowest, released_ + (1.0f - released_) * releaseStep_);
    held_[next_] = released_;
    const float gain = std::accumulate(held_.begin(), held_.end(), 0.0f) / static_cast<float>(kLookAheadSamples);
    // The oldest input leaves as the newest comes in.
    const float leaving = delayed_[(next_ + 1) % kLookAheadSamples];
    delayed_[next_] = sample;
    next_ = (next_ + 1) % kLookAheadSamples;
    return leaving * std::min(gain, 1.0f);
}

}  // namespace platform
