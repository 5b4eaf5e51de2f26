#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

// A piece of an endless band: once it is a whole width left of x = 0 it
// jumps two widths ahead, keeping its overshoot, so the pieces stay exactly
// one width apart.
class RepeatBackground final : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<RepeatBackground>& t);

private:
    void RepositionBackground();

    engine::ObjectRef<engine::BoxCollider2D> box2d;
    float groundHorizontalLength = 0.0f;
};

}  // namespace game
