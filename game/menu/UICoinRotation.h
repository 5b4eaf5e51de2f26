#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// Spins the menu's coin icon about its own depth axis.
class UICoinRotation final : public engine::Component {
public:
    // Degrees per second; negative turns the other way.
    float spikeRotationSpeed = 0.0f;

    void Update() override;

    static void Register(engine::TypeBuilder<UICoinRotation>& t);
};

}  // namespace game
