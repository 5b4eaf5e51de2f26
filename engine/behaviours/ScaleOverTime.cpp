/*
 * Steps each axis of the local scale towards its target on every update, after an optional reset
 * on enable.
 */
#include "engine/behaviours/ScaleOverTime.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ScaleOverTime::Register(TypeBuilder<ScaleOverTime>& t) {
    t.field("targetScale", &ScaleOverTime::targetScale)
        .field("rate", &ScaleOverTime::rate)
        .field("restartOnEnable", &ScaleOverTime::restartOnEnable);
}

// Taken once, before any update has changed the scale, so later enables have an unscaled starting
// point to return to.
void ScaleOverTime::Awake() { startScale_ = transform().localScale(); }

void ScaleOverTime::OnEnable() {
    if (restartOnEnable) transform().setLocalScale(startScale_);
}

void ScaleOverTime::Update() {
    // At rate 2 and a 0.02 s tick, each axis moves at most 0.04, so axes nearer their target
    // arrive first.
    const float step = rate * Time::deltaTime;
    const Vector3 now = transform().localScale();
    transform().setLocalScale({Mathf::MoveTowards(now.x, targetScale.x, step),
                               Mathf::MoveTowards(now.y, targetScale.y, step),
                               Mathf::MoveTowards(now.z, targetScale.z, step)});
}

}  // namespace engine
