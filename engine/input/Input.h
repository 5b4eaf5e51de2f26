#pragma once

#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class InputSystem;

// What game code reads: this tick's touches and back key from the current
// input system. With none set there are no touches.
class Input {
public:
    static void SetCurrent(InputSystem* system);

    static int touchCount();
    // i must be below touchCount().
    static const Touch& GetTouch(int i);
    static const std::vector<Touch>& touches();
    static bool BackKeyDown();

private:
    static inline InputSystem* current_ = nullptr;
};

}  // namespace engine
