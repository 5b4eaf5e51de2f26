#pragma once

#include <cstdint>

namespace app {

// The casual player's own dice: a small generator (SplitMix64) of its own,
// so its errors never take numbers from the game's generator, and the same
// seed gives the same errors on every platform (no standard distribution,
// whose results differ between libraries).
class HandNoise {
public:
    explicit HandNoise(uint64_t seed) : state_(seed) {}

    // Evenly in [min, max]; min when max <= min.
    int Between(int min, int max);
    // Evenly over [min, max].
    float Between(float min, float max);

private:
    uint64_t Next();

    uint64_t state_;
};

}  // namespace app
