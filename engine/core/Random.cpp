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
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(span)));
}

uint64_t Random::Below(uint64_t span) {
    // 2^64 mod span: the draws under it would make the low results likelier,
    // so they are drawn again (fewer than one in 2^32 for an int range).
    const uint64_t biased = (uint64_t{0} - span) % span;
    uint64_t bits = generator_();
    while (bits < biased) bits = generator_();
    return bits % span;
}

float Random::RangeF(float min, float max) { return World::current().random().Range(min, max); }

int Random::RangeI(int min, int max) { return World::current().random().Range(min, max); }

}  // namespace engine
