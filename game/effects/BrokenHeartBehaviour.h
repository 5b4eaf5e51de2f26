#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// On a pooled broken heart: once it has risen high enough it goes back to
// its pool's parking place.
class BrokenHeartBehaviour final : public engine::Component {
public:
    void Update() override;

    static void Register(engine::TypeBuilder<BrokenHeartBehaviour>& t);
};

}  // namespace game
