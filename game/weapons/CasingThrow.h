#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"

namespace game {

// Throws a spent casing out of the gun with a spin each time it is ejected
// (enabled); its body's gravity does the rest.
class CasingThrow final : public engine::Component {
public:
    // World units per second.
    engine::Vector2 throwVelocity{-2.0f, 4.0f};
    // Anticlockwise; negative turns clockwise.
    float spinDegreesPerSecond = 720.0f;

    void OnEnable() override;

    static void Register(engine::TypeBuilder<CasingThrow>& t);
};

}  // namespace game
