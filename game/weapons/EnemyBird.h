#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

class SceneController;

// The boss bird's flight: at a steady speed from one target point to the
// next, one still tick at each, in a loop.
class EnemyBird final : public engine::Component {
public:
    // Read every tick, so moving a point moves the path.
    std::vector<engine::ObjectRef<engine::GameObject>> target = std::vector<engine::ObjectRef<engine::GameObject>>(2);
    // World units per second.
    float speed = 0.0f;

    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<EnemyBird>& t);

private:
    void EBirdUpAndDown();

    // Index of the point the boss is heading for.
    int current = 0;
    engine::ObjectRef<SceneController> sceneControl;
};

}  // namespace game
