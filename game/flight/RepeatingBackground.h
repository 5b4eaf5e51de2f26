#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

// A piece of an endless band: once it reaches a whole width left of x = 0 it
// is put one width right of x = 0; the overshoot is dropped.
class RepeatingBackground final : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<RepeatingBackground>& t);

private:
    void RepositionBackground();

    engine::ObjectRef<engine::BoxCollider2D> box2d;
    float repeatPoint = 0.0f;
};

}  // namespace game
