/*
 * Turns the object each frame by an angle scaled with frame time, so the spin rate does not depend
 * on the frame rate.
 */
#include "game/menu/UICoinRotation.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void UICoinRotation::Update() {
    const engine::Quaternion turn =
        engine::Quaternion::AngleAxis(spikeRotationSpeed * engine::Time::deltaTime, {0.0f, 0.0f, 1.0f});
    // Normalising keeps rounding errors from building up over many multiplied rotations.
    transform().setLocalRotation((transform().localRotation() * turn).normalized());
}

void UICoinRotation::Register(engine::TypeBuilder<UICoinRotation>& t) {
    t.field("spikeRotationSpeed", &UICoinRotation::spikeRotationSpeed);
}

}  // namespace game
