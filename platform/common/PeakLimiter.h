#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace platform {

// Keeps the master mix under a ceiling without clipping it: a gain is worked
// out a little ahead of the samples (which come out that much later), so it
// is already down when a peak arrives, reaches it along a smooth ramp and
// rises again slowly, where a clamp would square the wave off. A lone voice
// under the ceiling passes untouched, only delayed. Allocates nothing.
class PeakLimiter {
public:
    // How far the gain looks ahead, and so how late every sample comes out:
    // 1.5 ms at the mix's rate.
    static constexpr std::size_t kLookAheadSamples = 64;

    // ceiling: the largest magnitude let through, in sample units;
    // releaseSamples: how long the gain takes to come most of the way back.
    PeakLimiter(float ceiling, float releaseSamples);

    // Limits the samples in place.
    void Process(std::span<float> samples);

private:
    float Next(float sample);

    float ceiling_;
    float releaseStep_;  // the share of the way back to unity a sample goes
    float released_ = 1.0f;
    // The last kLookAheadSamples of the input, of the gain each needs, and
    // of the smoothed gain; `next_` is the oldest slot.
    std::array<float, kLookAheadSamples> delayed_{};
    std::array<float, kLookAheadSamples> needed_{};
    std::array<float, kLookAheadSamples> held_{};
    std::size_t next_ = 0;
};

}  // namespace platform
