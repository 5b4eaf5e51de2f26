/*
 * Nothing here makes the spark grow; Update only watches its x scale and parks the object at the
 * limit.
 */
#include "game/weapons/SparkBehaviours.h"

#include "game/common/Pooling.h"

namespace game {

void SparkBehaviours::Register(engine::TypeBuilder<SparkBehaviours>& t) {
    t.field("transformSizeLimit", &SparkBehaviours::transformSizeLimit);
}

void SparkBehaviours::Update() {
    if (transform().localScale().x >= transformSizeLimit) Park(gameObject());
}

}  // namespace game
