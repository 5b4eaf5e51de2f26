#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

// The view in square cells, marking those that opaque pictures hide whole,
// so the picture under them all is drawn only where it shows.
class CoverGrid {
public:
    static constexpr int kCell = 32;

    // Window pixels; every cell starts shown.
    void Reset(const SDL_Rect& view);
    // Hides the cells lying wholly inside rect.
    void Hide(const SDL_FRect& rect);
    bool anyHidden() const { return anyHidden_; }
    // The shown part of the view as upright rectangles: runs of cells along
    // each row, a run under one just like it making that rectangle taller.
    const std::vector<SDL_Rect>& Shown();

private:
    SDL_Rect Cell(int column, int row) const;

    SDL_Rect view_{};
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint8_t> hidden_;
    bool anyHidden_ = false;
    std::vector<SDL_Rect> shown_;
    std::vector<int> previousRow_;  // indices into shown_ of the row above
    std::vector<int> currentRow_;
};

}  // namespace platform
