#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

// Throws a muzzle spark from a pool of its own on right-half touches.
class SparksPool final : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> pooledObjectsParent;
    int poolSize = 0;
    engine::ObjectRef<engine::GameObject> prefabObject;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<SparksPool>& t);

private:
    void CreatePool();
    void TouchInput();
    void Fire();

    std::vector<engine::ObjectRef<engine::GameObject>> objectsPool;
    // Bullets left in the magazine as of the end of the last active tick.
    int firedBulletCount = 0;
    int activeBird = 0;
    // Seconds since the red bird's last spark; grows also while play is stopped.
    float nextBulletTime = 0.0f;
};

}  // namespace game
