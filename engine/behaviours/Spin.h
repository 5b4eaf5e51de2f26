#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Turns its object about its own z axis at a steady rate of game time.
class Spin final : public Component {
public:
    // Anticlockwise; negative turns clockwise.
    float degreesPerSecond = 90.0f;

    static void Register(TypeBuilder<Spin>& t);

    void Update() override;
};

}  // namespace engine
