#pragma once

#include <limits>
#include <string>

namespace engine {

// What one key of a game's saved progress may hold: `firstStart`, or the
// values from `lowest` to `highest` in steps of `step`. A file read with any
// other value (a hand edit) gets `firstStart`, as if the key had never been
// saved. The game names its keys; the store only checks them.
struct PreferenceRule {
    std::string key;
    int lowest = 0;
    int highest = std::numeric_limits<int>::max();
    int step = 1;
    int firstStart = 0;

    bool Accepts(int value) const {
        if (value == firstStart) return true;
        if (value < lowest || value > highest) return false;
        return (static_cast<long long>(value) - lowest) % step == 0;
    }
};

}  // namespace engine
