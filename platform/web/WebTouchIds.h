#pragma once

#include <vector>

namespace platform {

// Small, stable touch ids for the browser's touch identifiers: a finger
// keeps its id from start to end, and a new finger takes the smallest free
// id from 1 (0 is the mouse).
class WebTouchIds {
public:
    // The finger's id, taking one when it has none.
    int Acquire(int identifier);
    // The finger's id; -1 when it holds none.
    int Find(int identifier) const;
    // Frees the finger's id; nothing when it holds none.
    void Release(int identifier);
    template <class Visit> void ForEachHeld(Visit visit) const {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].held) visit(static_cast<int>(i) + 1);
        }
    }
    void Clear();

private:
    struct Slot {
        int identifier = 0;
        bool held = false;
    };

    std::vector<Slot> slots_;  // slot i holds id i + 1
};

}  // namespace platform
