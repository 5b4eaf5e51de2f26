#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"

namespace engine {

// Grows (or shrinks) its object's local scale towards a target, each axis
// at the same rate, in game time.
class ScaleOverTime final : public Component {
public:
    Vector3 targetScale{1.0f, 1.0f, 1.0f};
    // Scale units per second of game time, per axis.
    float rate = 1.0f;
    // Each enable starts again from the scale the object woke with, so a
    // pooled object grows again every time it is reused.
    bool restartOnEnable = true;

    static void Register(TypeBuilder<ScaleOverTime>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Vector3 startScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
