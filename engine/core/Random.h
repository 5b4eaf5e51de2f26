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
    // Uniform in the half-open range [min, max); min when max <= min.
    int Range(int min, int max);

    // The current engine's generator.
    static float RangeF(float min, float max);
    static int RangeI(int min, int max);

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
