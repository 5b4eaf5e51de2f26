#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// Moves its object left at a constant speed while the run goes.
class ScrollingObject final : public engine::Component {
public:
    float scrollSpeed = 0.0f;

    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<ScrollingObject>& t);

private:
    engine::ObjectRef<engine::Rigidbody2D> rb2d;
};

}  // namespace game
