#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"
#include "game/level/EventChannel.h"

namespace game {

// A bullet in flight: leaves the playing area or strikes a column, a head or a chest.
class BulletBehaviour : public engine::Component {
public:
    using BulletDelegate = EventChannel<BulletBehaviour>;
    using FeatherDelegate = EventChannel<BulletBehaviour, engine::Vector2>;
    static inline BulletDelegate OnHeadShotHit{"OnHeadShotHit"};
    static inline BulletDelegate OnChestShotHit{"OnChestShotHit"};
    static inline FeatherDelegate OnBirdWasHit{"OnBirdWasHit"};
    static inline FeatherDelegate OnBulletHit{"OnBulletHit"};

    static void Register(engine::TypeBuilder<BulletBehaviour>& t);
};

}  // namespace game
