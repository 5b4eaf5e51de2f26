#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"

namespace engine {

class Rigidbody2D;

// Moves its object at a constant world velocity in game time: through its
// Rigidbody2D when it has one (so contacts see the motion), else by moving
// the transform.
class MoveAtVelocity final : public Component {
public:
    // World units per second.
    Vector2 velocity{};

    static void Register(TypeBuilder<MoveAtVelocity>& t);

    void OnEnable() override;
    void Update() override;

private:
    Rigidbody2D* body_ = nullptr;
};

}  // namespace engine
