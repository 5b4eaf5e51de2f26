#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// A muzzle spark: parks itself once it has grown to its size limit.
class SparkBehaviours final : public engine::Component {
public:
    // The local x scale at which the spark has finished.
    float transformSizeLimit = 1.0f;

    void Update() override;

    static void Register(engine::TypeBuilder<SparkBehaviours>& t);
};

}  // namespace game
