#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// The head-shot text: destroys its own object a short while after its first frame.
class HeadShotTextAnimation final : public engine::Component {
public:
    void Start() override;

    static void Register(engine::TypeBuilder<HeadShotTextAnimation>& t);

private:
    // Seconds of game time one text lives.
    float destroyTime = 0.5f;
};

}  // namespace game
