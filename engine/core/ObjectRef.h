#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Component;

// Every live object owns a slot; destroying it bumps the slot's generation,
// so handles taken earlier read as null instead of dangling.
class ObjectTable {
public:
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };

    static uint32_t Acquire(GameObject* object);
    static void Release(uint32_t index);
    static bool IsAlive(uint32_t index, uint32_t generation) {
        const auto& all = slots();
        return index < all.size() && all[index].generation == generation && all[index].object != nullptr;
    }
    static uint32_t GenerationOf(uint32_t index) { return slots()[index].generation; }

private:
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

// A generation-checked handle to a GameObject or to a component on one.
// It reads as null once its object is destroyed.
template <class T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}             // NOLINT: reads like a null pointer
    ObjectRef(T* target) { Reset(target); }  // NOLINT: handles are taken from plain pointers

    T* get() const { return target_ && ObjectTable::IsAlive(index_, generation_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset(T* target);

private:
    T* target_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T> void ObjectRef<T>::Reset(T* target) {
    target_ = target;
    if (!target) {
        index_ = 0;
        generation_ = 0;
        return;
    }
    const GameObject* owner;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        owner = target;
    } else {
        owner = &target->gameObject();
    }
    index_ = owner->slotIndex();
    generation_ = ObjectTable::GenerationOf(index_);
}

}  // namespace engine
