/*
 * Gives each finger the position of its slot plus one as its id. Released slots are marked free
 * and not removed, so the ids of other fingers don't shift.
 */
#include "platform/web/WebTouchIds.h"

namespace platform {

int WebTouchIds::Acquire(int identifier) {
    const int held = Find(identifier);
    if (held >= 0) return held;
    // If 7 and 9 hold ids 1 and 2 and 7 is released, a new finger 12 gets id 1.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].held) continue;
        slots_[i] = {identifier, true};
        return static_cast<int>(i) + 1;
    }
    slots_.push_back({identifier, true});
    return static_cast<int>(slots_.size());
}

int WebTouchIds::Find(int identifier) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].held && slots_[i].identifier == identifier) return static_cast<int>(i) + 1;
    }
    return -1;
}

void WebTouchIds::Release(int identifier) {
    const int id = Find(identifier);
    if (id > 0) slots_[static_cast<std::size_t>(id - 1)].held = false;
}

void WebTouchIds::Clear() {
    for (Slot& slot : slots_) slot.held = false;
}

}  // namespace platform
