#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"
#include "game/level/EventChannel.h"

namespace game {

// A bullet bird or spike ball flying at the player.
class BulletBird : public engine::Component {
public:
    using BulletBirdDelegate = EventChannel<BulletBird, engine::Vector2>;
    static inline BulletBirdDelegate OnPlayerHitBulletBird{"OnPlayerHitBulletBird"};

    static void Register(engine::TypeBuilder<BulletBird>& t);
};

}  // namespace game
