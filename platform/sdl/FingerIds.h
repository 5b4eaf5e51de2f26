#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

// Small, stable touch ids for SDL's fingers: a finger keeps its id from down
// to up, and a new finger takes the smallest free id from 1 (0 is the
// mouse's left button).
class FingerIds {
public:
    FingerIds();

    // The finger's id, taking one when it has none.
    int Acquire(SDL_TouchID device, SDL_FingerID finger);
    // The finger's id; -1 when it holds none.
    int Find(SDL_TouchID device, SDL_FingerID finger) const;
    // Frees the finger's id; nothing when it holds none.
    void Release(SDL_TouchID device, SDL_FingerID finger);
    // The ids in use, each once.
    template <class Visit> void ForEachHeld(Visit visit) const {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].held) visit(static_cast<int>(i) + 1);
        }
    }
    void Clear();

private:
    struct Slot {
        SDL_TouchID device = 0;
        SDL_FingerID finger = 0;
        bool held = false;
    };

    std::vector<Slot> slots_;  // slot i holds id i + 1
};

}  // namespace platform
