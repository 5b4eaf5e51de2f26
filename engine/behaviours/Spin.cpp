/*
 * Applies a small z rotation to the local rotation on each update.
 */
#include "engine/behaviours/Spin.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Spin::Register(TypeBuilder<Spin>& t) { t.field("degreesPerSecond", &Spin::degreesPerSecond); }

void Spin::Update() {
    const Quaternion turn = Quaternion::AngleAxis(degreesPerSecond * Time::deltaTime, {0.0f, 0.0f, 1.0f});
    // Normalising stops rounding errors in the repeated products from building up.
    transform().setLocalRotation((transform().localRotation() * turn).normalized());
}

}  // namespace engine
