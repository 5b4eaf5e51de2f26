#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/level/EventChannel.h"

namespace game {

// The countdown label of a level: "3", "2", "1" in seconds of game time,
// then OnCountDownFinished.
class CountdownText : public engine::Component {
public:
    using CountDownFinished = EventChannel<CountdownText>;
    static inline CountDownFinished OnCountDownFinished{"OnCountDownFinished"};

    static void Register(engine::TypeBuilder<CountdownText>& t);
};

}  // namespace game
