/*
 * Hands out numbered slots to live objects and reuses released ones, most recently freed first.
 */
#include "engine/core/ObjectRef.h"

namespace engine {

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    static std::vector<Slot> all(1);  // slot 0 is never handed out
    return all;
}

std::vector<uint32_t>& ObjectTable::freeList() {
    static std::vector<uint32_t> free;
    return free;
}

uint32_t ObjectTable::Acquire(GameObject* object) {
    auto& all = slots();
    auto& free = freeList();
    if (!free.empty()) {
        const uint32_t index = free.back();
        free.pop_back();
        // The generation is left as Release raised it: a handle taken at generation 1 does not
        // match the slot's new owner at 2.
        all[index].object = object;
        return index;
    }
    all.push_back({object, 1});
    return static_cast<uint32_t>(all.size() - 1);
}

void ObjectTable::Release(uint32_t index) {
    auto& slot = slots()[index];
    slot.object = nullptr;
    ++slot.generation;
    freeList().push_back(index);
}

}  // namespace engine
