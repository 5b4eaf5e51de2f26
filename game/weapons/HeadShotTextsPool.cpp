/*
 * Clones the level's head-shot texts on waking and publishes the pool through a static reference,
 * by which a bullet's head hit asks for a text at a point.
 */
#include "game/weapons/HeadShotTextsPool.h"

#include "engine/core/Quaternion.h"
#include "game/common/Pooling.h"

namespace game {

void HeadShotTextsPool::Register(engine::TypeBuilder<HeadShotTextsPool>& t) {
    t.field("pooledObjectsParent", &HeadShotTextsPool::pooledObjectsParent)
        .field("poolSize", &HeadShotTextsPool::poolSize)
        .inRange(0, kMaxPoolSize)
        .field("prefabObject", &HeadShotTextsPool::prefabObject)
        .state("objectsPool", &HeadShotTextsPool::objectsPool)
        .classField("instance", &instance)
        .onReset([] { instance = nullptr; });
}

// Made on waking, so a head shot on the level's first frame finds it ready.
void HeadShotTextsPool::Awake() {
    // If several pools wake, the last one is the one bullets reach; a reset empties the reference.
    instance = this;
    objectsPool = ClonePooled(prefabObject, pooledObjectsParent.get(), poolSize);
}

engine::GameObject* HeadShotTextsPool::Show(engine::Vector3 at) const {
    return ReleaseFirstFree(objectsPool, at, engine::Quaternion::identity());
}

}  // namespace game
