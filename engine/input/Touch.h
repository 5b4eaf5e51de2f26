#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/TouchPhase.h"

namespace engine {

// One finger (or the mouse's left button, id 0) as seen during one tick.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // reference pixels, origin bottom-left, y up
    Vector2 deltaPosition;  // change of position since the previous tick
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
