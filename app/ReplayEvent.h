#pragma once

#include <cstdint>

namespace app {

// One input a recorded run's game saw, at the tick that saw it. Touches and
// the pointer are in reference pixels of the 1920x1080 screen.
struct ReplayEvent {
    enum class Kind : uint8_t { Down, Move, Up, Cancel, Back, Pointer };
    static constexpr int kKinds = 6;

    int64_t tick = 0;
    Kind kind = Kind::Down;
    int32_t fingerId = 0;  // touches only
    float x = 0.0f;        // touches and the pointer
    float y = 0.0f;

    bool operator==(const ReplayEvent&) const = default;
};

}  // namespace app
