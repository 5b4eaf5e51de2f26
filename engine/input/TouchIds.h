#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Small, stable touch ids for a platform's own finger identifiers (Key): a
// finger keeps its id from down to up, and a new finger takes the smallest
// free id from 1 (0 is the mouse).
template <class Key> class TouchIds {
public:
    // Ten fingers without growing.
    TouchIds() { slots_.reserve(10); }

    // The finger's id, taking one when it has none.
    int Acquire(const Key& key) {
        if (const int known = Find(key); known >= 0) return known;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].held) {
                slots_[i] = {key, true};
                return static_cast<int>(i) + 1;
            }
        }
        slots_.push_back({key, true});
        return static_cast<int>(slots_.size());
    }
    // The finger's id; -1 when it holds none.
    int Find(const Key& key) const {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].held && slots_[i].key == key) return static_cast<int>(i) + 1;
        }
        return -1;
    }
    // Frees the finger's id; nothing when it holds none.
    void Release(const Key& key) {
        const int id = Find(key);
        if (id > 0) slots_[static_cast<std::size_t>(id - 1)].held = false;
    }
    // The ids in use, each once.
    template <class Visit> void ForEachHeld(Visit visit) const {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].held) visit(static_cast<int>(i) + 1);
        }
    }
    void Clear() {
        for (Slot& slot : slots_) slot.held = false;
    }

private:
    struct Slot {
        Key key{};
        bool held = false;
    };

    std::vector<Slot> slots_;  // slot i holds id i + 1
};

}  // namespace engine
