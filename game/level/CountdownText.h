#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventChannel.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

// The countdown label of a level: "3", "2", "1" in seconds of game time,
// then OnCountDownFinished.
class CountdownText final : public engine::Component {
public:
    using CountDownFinished = engine::EventChannel<CountdownText>;
    static inline CountDownFinished OnCountDownFinished{"OnCountDownFinished"};

    // Every showing of the page restarts the count from "3".
    void OnEnable() override;

    static void Register(engine::TypeBuilder<CountdownText>& t);

private:
    engine::Routine Countdown();
    void Show(int digit);

    engine::ObjectRef<engine::Text> countDown;
};

}  // namespace game
