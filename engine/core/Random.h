#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random numbers; seeded so a run can be replayed.
class Random {
public:
    explicit Random(uint64_t seed = 0) : generator_(seed) {}
    // Uniform in the closed range [min, max].
    float Range(float min, float max);
    // Uniform in the half-open range [min, max); min when max <= min. The
    // mapping is ours, not a std:: distribution's, so every platform's
    // library gives the same numbers from the same seed.
    int Range(int min, int max);

    // The current engine's generator.
    static float RangeF(float min, float max);
    static int RangeI(int min, int max);

private:
    // Uniform in [0, span), span > 0: the draws that would bias the low
    // results are rejected, the rest taken modulo span.
    uint64_t Below(uint64_t span);

    std::mt19937_64 generator_;
};

}  // namespace engine
