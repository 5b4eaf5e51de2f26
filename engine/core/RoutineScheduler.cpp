#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    // The body already ran to its first wait; it may have finished or hidden its object.
    if (handle.done() || !owner.isRunnable()) {
        handle.destroy();
        return;
    }
    routines_.push_back({&owner, handle, false});
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : routines_) {
        if (e.owner == &owner) e.stopped = true;
    }
    if (!resuming_) FreeStopped();
}

void RoutineScheduler::StopAllOn(const GameObject& object) {
    for (Entry& e : routines_) {
        if (&e.owner->gameObject() == &object) e.stopped = true;
    }
    if (!resuming_) FreeStopped();
}

void RoutineScheduler::ResumeDue(double now) {
    resuming_ = true;
    // Routines started meanwhile wait for the next pass.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = routines_[i];
        if (e.stopped || e.handle.promise().resumeAt > now + Time::kDueSlack) continue;
        Routine::Handle handle = e.handle;
        handle.resume();
        // The vector may have grown while the routine ran; look the entry up again.
        if (handle.done()) routines_[i].stopped = true;
    }
    resuming_ = false;
    FreeStopped();
}

void RoutineScheduler::FreeStopped() {
    std::erase_if(routines_, [](Entry& e) {
        if (!e.stopped) return false;
        e.handle.destroy();
        return true;
    });
}

void RoutineScheduler::Clear() {
    for (Entry& e : routines_) e.handle.destroy();
    routines_.clear();
}

}  // namespace engine
