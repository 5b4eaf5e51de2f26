#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// On the diamond: drifts left until the bird touches it, then flies to its
// counter on the display; switches itself off there, far to the left, or
// at once when play stops.
class DiamondTranslation final : public engine::Component {
public:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;

    static void Register(engine::TypeBuilder<DiamondTranslation>& t);

private:
    bool diamondCollided = false;
};

}  // namespace game
