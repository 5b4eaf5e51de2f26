/*
 * Turns the delay into an absolute game time on enable, which each update then compares with the
 * clock.
 */
#include "engine/behaviours/DeactivateAfter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void DeactivateAfter::Register(TypeBuilder<DeactivateAfter>& t) {
    t.field("seconds", &DeactivateAfter::seconds).state("dueTime", &DeactivateAfter::dueTime_);
}

void DeactivateAfter::OnEnable() { dueTime_ = Time::time + seconds; }

void DeactivateAfter::Update() {
    // The slack lets a tick landing a hair before dueTime_ count as due.
    if (Time::time + Time::kDueSlack >= dueTime_) gameObject().SetActive(false);
}

}  // namespace engine
