/*
 * Sets a casing's linear and angular velocity outright each time it is enabled, so a reused casing
 * gets the same throw whatever motion it had left.
 */
#include "game/weapons/CasingThrow.h"

#include "engine/physics/Rigidbody2D.h"

namespace game {

void CasingThrow::Register(engine::TypeBuilder<CasingThrow>& t) {
    t.field("throwVelocity", &CasingThrow::throwVelocity)
        .field("spinDegreesPerSecond", &CasingThrow::spinDegreesPerSecond);
}

void CasingThrow::OnEnable() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    body->setVelocity(throwVelocity);
    body->setAngularVelocity(spinDegreesPerSecond);
}

}  // namespace game
