#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// Kept for scenes that carry it; the level controller places the bird.
class PositionPlayer final : public engine::Component {
public:
    static void Register(engine::TypeBuilder<PositionPlayer>& t);
};

}  // namespace game
