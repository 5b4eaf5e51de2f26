/*
 * Draws repeatable pseudo-random numbers: Next steps the 64-bit state and scrambles it, and both
 * forms of Between map the result onto a range.
 */
#include "app/HandNoise.h"

namespace app {

uint64_t HandNoise::Next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    uint64_t mixed = state_;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

int HandNoise::Between(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first: the whole int range has 2^32 values, which would overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float HandNoise::Between(float min, float max) {
    // The top 24 bits: every value a float's mantissa holds exactly.
    constexpr float kUnit = 1.0f / static_cast<float>(1U << 24);
    const float unit = static_cast<float>(Next() >> 40) * kUnit;
    return min + (max - min) * unit;
}

}  // namespace app
