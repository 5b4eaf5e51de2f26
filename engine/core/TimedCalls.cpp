/*
 * Keeps delayed calls in a list and searches it for the earliest due one until none is left. Names
 * are resolved to operations once, when scheduled. Entries point at their owner, so its calls must
 * be cancelled before it is freed.
 */
#include "engine/core/TimedCalls.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <limits>

namespace engine {

bool TimedCalls::Schedule(Component& owner, std::string_view operation, double now, float delay, float rate,
                          bool repeating) {
    const TypeInfo* type = owner.typeInfo();
    const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
    // FindOperation can fall back to an overload that takes an int, and a timed call has no
    // argument to give it.
    if (!op || op->takesInt) return false;
    if (repeating && rate <= 0.0f) return false;
    calls_.push_back({&owner, op, now + delay, rate, repeating, nextOrder_++});
    return true;
}

void TimedCalls::Cancel(const Component& owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
}

void TimedCalls::Cancel(const Component& owner, std::string_view operation) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && c.operation->name == operation; });
}

bool TimedCalls::IsScheduled(const Component& owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == &owner && c.operation->name == operation; });
}

void TimedCalls::RunDue(double now) {
    // Calls added during this pass get this order or higher and are passed over, so a zero-delay
    // call that schedules itself again cannot loop forever.
    const uint64_t scheduledBefore = nextOrder_;
    for (;;) {
        // The earliest due call that existed when this pass began.
        std::size_t best = calls_.size();
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (c.order >= scheduledBefore || c.due > now + Time::kDueSlack) continue;
            if (best == calls_.size() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.order < calls_[best].order)) {
                best = i;
            }
        }
        if (best == calls_.size()) return;
        // Copied, because the operation may cancel or schedule calls and so move the entries.
        Call call = calls_[best];
        if (call.repeating) {
            // Advanced before the call runs, so a Cancel from inside it sticks. Missed turns are
            // caught up: due 0.2, rate 0.3 and now 1.0 give three runs and leave 1.1.
            calls_[best].due += call.rate;
        } else {
            calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(best));
        }
        const GameObject& object = call.owner->gameObject();
        if (!object.isDestroyed() && object.activeInHierarchy()) call.operation->call(*call.owner, 0);
    }
}

}  // namespace engine
