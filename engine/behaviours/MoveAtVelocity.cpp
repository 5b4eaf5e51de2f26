#include "engine/behaviours/MoveAtVelocity.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void MoveAtVelocity::Register(TypeBuilder<MoveAtVelocity>& t) { t.field("velocity", &MoveAtVelocity::velocity); }

void MoveAtVelocity::OnEnable() {
    body_ = GetComponent<Rigidbody2D>();
    if (body_) body_->setVelocity(velocity);
}

void MoveAtVelocity::Update() {
    // Set again every tick so gravity, drag or a field change cannot drift it.
    if (body_) {
        body_->setVelocity(velocity);
    } else {
        transform().Translate(Vector3{velocity * Time::deltaTime});
    }
}

}  // namespace engine
