#pragma once

#include "engine/input/Touch.h"

#include <vector>

namespace engine {

// What game code reads: this tick's touches and back key from the input
// system of the current world. With no world current, or one without an
// input system, there are no touches.
class Input {
public:
    static int touchCount();
    // i must be below touchCount().
    static const Touch& GetTouch(int i);
    static const std::vector<Touch>& touches();
    static bool BackKeyDown();
};

}  // namespace engine
