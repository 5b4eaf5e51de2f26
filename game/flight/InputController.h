#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// Kept for scenes that carry it; the bird's own component reads the touches.
class InputController final : public engine::Component {
public:
    static void Register(engine::TypeBuilder<InputController>& t);
};

}  // namespace game
