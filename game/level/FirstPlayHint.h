#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// On the countdown page: shows how to play while the player has neither
// scored in level one nor downed its boss. It reads the saved progress only,
// takes no touches, and goes with the page when play starts.
class FirstPlayHint final : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> hint;

    void OnEnable() override;

    static bool PlayerIsNew();
    static void Register(engine::TypeBuilder<FirstPlayHint>& t);
};

}  // namespace game
