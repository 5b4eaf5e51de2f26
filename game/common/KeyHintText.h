#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game {

// A label that names keys (the Text beside it, as the scene wrote it) where
// the player has a keyboard, and says `touchText` where there is none.
class KeyHintText final : public engine::Component {
public:
    std::string touchText;

    void OnEnable() override;

    static void Register(engine::TypeBuilder<KeyHintText>& t);
};

}  // namespace game
