#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class Rigidbody2D;
}

namespace game {

// Moves its object's physics body back and forth through a list of points,
// one after the other, starting again from the first after the last.
class GemSpawner final : public engine::Component {
public:
    using Ref = engine::ObjectRef<engine::GameObject>;

    std::vector<Ref> target = std::vector<Ref>(2);
    float speed = 0.0f;

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeBuilder<GemSpawner>& t);

private:
    void EBirdUpAndDown();
    void StepTowards(engine::Vector3 goal);

    int current = 0;
    engine::Rigidbody2D* body_ = nullptr;
};

}  // namespace game
