/*
 * Hands out small touch ids by keeping a list of slots, where a slot's place gives its id and a
 * flag says whether it is held. Releasing only lowers the flag, so slots are reused and the others
 * keep their ids.
 */
#include "platform/sdl/FingerIds.h"

namespace platform {

namespace {

// Ten fingers without growing.
constexpr std::size_t kExpectedFingers = 10;

}  // namespace

FingerIds::FingerIds() { slots_.reserve(kExpectedFingers); }

int FingerIds::Acquire(SDL_TouchID device, SDL_FingerID finger) {
    // A repeated down for a held finger gets the same id back instead of a second slot.
    if (const int known = Find(device, finger); known >= 0) return known;
    // Scanning from the front gives the smallest free id: with 1 and 3 held, the next finger gets
    // 2.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].held) {
            slots_[i] = {device, finger, true};
            return static_cast<int>(i) + 1;
        }
    }
    slots_.push_back({device, finger, true});
    return static_cast<int>(slots_.size());
}

int FingerIds::Find(SDL_TouchID device, SDL_FingerID finger) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.held && slot.device == device && slot.finger == finger) return static_cast<int>(i) + 1;
    }
    return -1;
}

void FingerIds::Release(SDL_TouchID device, SDL_FingerID finger) {
    const int id = Find(device, finger);
    if (id > 0) slots_[static_cast<std::size_t>(id - 1)].held = false;
}

void FingerIds::Clear() {
    for (Slot& slot : slots_) slot.held = false;
}

}  // namespace platform
