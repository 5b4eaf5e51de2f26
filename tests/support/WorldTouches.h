#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Camera.h"
#include "engine/input/InputSystem.h"

namespace testing_support {

// Fingers placed at world points, as the camera shows them; each takes
// effect in the next tick.
class WorldTouches {
public:
    explicit WorldTouches(engine::InputSystem& input) : input_(input) {}

    void Down(int id, float worldX, float worldY = 0.0f) { input_.QueueTouchDown(id, AtScreen(worldX, worldY)); }
    void Move(int id, float worldX, float worldY = 0.0f) { input_.QueueTouchMove(id, AtScreen(worldX, worldY)); }
    void Up(int id, float worldX, float worldY = 0.0f) { input_.QueueTouchUp(id, AtScreen(worldX, worldY)); }
    void Cancel(int id, float worldX, float worldY = 0.0f) { input_.QueueTouchCancel(id, AtScreen(worldX, worldY)); }

private:
    static engine::Vector2 AtScreen(float worldX, float worldY) {
        return engine::Camera::WorldToScreenPoint({worldX, worldY, 0.0f});
    }

    engine::InputSystem& input_;
};

}  // namespace testing_support
