/*
 * Draws uniform floats and ints from one seeded generator; the static forms forward to the current
 * world's instance, so the order of draws matters to a replay.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Closed range: draw over [0, 1] inclusive.
    const double unit = static_cast<double>(generator_() >> 11) / static_cast<double>((uint64_t{1} << 53) - 1);
    return static_cast<float>(min + (max - min) * unit);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so Range(0, 3) picks 0, 1 or 2.
    std::uniform_int_distribution<int> pick(min, max - 1);
    return pick(generator_);
}

float Random::RangeF(float min, float max) { return World::current().random().Range(min, max); }

int Random::RangeI(int min, int max) { return World::current().random().Range(min, max); }

}  // namespace engine
