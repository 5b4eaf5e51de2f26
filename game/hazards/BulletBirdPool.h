#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

// Releases pooled bullet birds at its own position on a fixed timer.
class BulletBirdPool final : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> BulletBirdParent;
    int poolSize = 0;
    engine::ObjectRef<engine::GameObject> bulletBirdPrefab;

    void Awake() override;
    void Start() override;

    static void Register(engine::TypeBuilder<BulletBirdPool>& t);

private:
    void InstantiateBulletBird();
    void BulletBirdSpawner();

    // Seconds between two releases.
    float bulletBirdRate = 0.0f;
    std::vector<engine::ObjectRef<engine::GameObject>> enemysPool;
};

}  // namespace game
