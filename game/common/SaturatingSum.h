#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace game {

// A saved total never wraps (a hand-edited preference file can hold any
// number): the sum stops at the ends of the integer range.
constexpr int SaturatingSum(int total, int64_t amount) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{total} + amount, INT_MIN, INT_MAX));
}

}  // namespace game
