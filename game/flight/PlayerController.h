#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/level/EventChannel.h"

namespace game {

// The player bird: flight, touch steering and contacts with the world.
class PlayerController : public engine::Component {
public:
    using PlayerDelegate = EventChannel<PlayerController>;
    static inline PlayerDelegate OnPlayerScored{"OnPlayerScored"};
    static inline PlayerDelegate OnCoinCollected{"OnCoinCollected"};
    static inline PlayerDelegate OnDiamondCollected{"OnDiamondCollected"};
    static inline PlayerDelegate OnPlayerDied{"OnPlayerDied"};
    static inline PlayerDelegate OnPlayerStruck{"OnPlayerStruck"};

    static void Register(engine::TypeBuilder<PlayerController>& t);
};

}  // namespace game
