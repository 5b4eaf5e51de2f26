/*
 * Passes a behaviour's requests on to its world, whose timed calls and routines are keyed by the
 * component. Apart from setEnabled, the component's methods use owner_ unchecked where they need
 * it, so Bind must have run before them.
 */
#include "engine/core/Component.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

#include <string>

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag has changed by now in any case; the world hears of it only for an awake, active
    // object that is not destroyed.
    if (owner_ && owner_->isAwake() && owner_->activeInHierarchy() && !owner_->isDestroyed()) {
        owner_->world().OnComponentEnabled(*this, enabled);
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::Invoke(std::string_view operation, float delay) {
    if (!owner_->world().timedCalls().Schedule(*this, operation, Time::time, delay, 0.0f, false)) {
        LogUnscheduled(operation, "no such operation");
    }
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    if (!owner_->world().timedCalls().Schedule(*this, operation, Time::time, delay, rate, true)) {
        // Schedule reports only success or failure, so the reason logged is worked out from the
        // rate.
        LogUnscheduled(operation, rate <= 0.0f ? "a repeat rate of 0 or less" : "no such operation");
    }
}

void Component::LogUnscheduled(std::string_view operation, std::string_view why) const {
    owner_->world().Log("Timed call " + std::string(type_ ? type_->name : "?") + "." + std::string(operation) +
                        " not scheduled: " + std::string(why));
}

void Component::CancelInvoke() { owner_->world().timedCalls().Cancel(*this); }

void Component::CancelInvoke(std::string_view operation) { owner_->world().timedCalls().Cancel(*this, operation); }

bool Component::IsInvoking(std::string_view operation) const {
    return owner_->world().timedCalls().IsScheduled(*this, operation);
}

void Component::StartCoroutine(Routine routine) { owner_->world().routines().Start(*this, std::move(routine)); }

bool Component::StartCoroutine(std::string_view routineName) {
    // A component without type information fails the same way as an unknown routine name: nothing
    // starts and false is returned.
    const RoutineInfo* info = type_ ? type_->FindRoutine(routineName) : nullptr;
    if (!info) return false;
    StartCoroutine(info->start(*this));
    return true;
}

void Component::StopAllCoroutines() { owner_->world().routines().StopAll(*this); }

// The wait becomes an absolute game time when the routine suspends: 2 seconds awaited at time 10
// stores 12.
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept { h.promise().resumeAt = Time::time + seconds; }

void WaitForNextTick::await_suspend(Routine::Handle h) const noexcept {
    // Past this tick's slack, so the next tick with any game time resumes it.
    h.promise().resumeAt = Time::time + 2.0 * Time::kDueSlack;
}

}  // namespace engine
