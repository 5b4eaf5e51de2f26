#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/level/EventChannel.h"

namespace game {

// The gun's bullet pool: fires pooled bullets on right-half touches.
class BulletsPool : public engine::Component {
public:
    using BulletDelegate = EventChannel<BulletsPool>;
    static inline BulletDelegate OnBulletFired{"OnBulletFired"};

    static void Register(engine::TypeBuilder<BulletsPool>& t);
};

}  // namespace game
