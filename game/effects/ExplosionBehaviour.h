#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// On a pooled hit effect: once it has fallen out of sight it goes back to
// its pool's parking place.
class ExplosionBehaviour final : public engine::Component {
public:
    void Update() override;

    static void Register(engine::TypeBuilder<ExplosionBehaviour>& t);
};

}  // namespace game
