/*
 * Marks the covered cells of a view and merges the rest into rectangles. Reset comes first, since
 * it sizes the grid and clears the marks; Hide may then be called for several pictures before
 * Shown scans the rows from the top. Shown returns a reference to a list it keeps, so its next
 * call rewrites what the caller holds.
 */
#include "platform/sdl/CoverGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CoverGrid::Reset(const SDL_Rect& view) {
    view_ = view;
    // Rounds up so that a partial cell covers the remainder: a width of 100 gives (100 + 31) / 32
    // = 4 columns.
    columns_ = (view.w + kCell - 1) / kCell;
    rows_ = (view.h + kCell - 1) / kCell;
    hidden_.assign(static_cast<std::size_t>(std::max(0, columns_ * rows_)), 0);
    anyHidden_ = false;
}

SDL_Rect CoverGrid::Cell(int column, int row) const {
    const int left = view_.x + column * kCell;
    const int top = view_.y + row * kCell;
    // Cells at the far edges are cut to the view: at width 100 the column at 96 is only 4 wide.
    return {left, top, std::min(kCell, view_.x + view_.w - left), std::min(kCell, view_.y + view_.h - top)};
}

void CoverGrid::Hide(const SDL_FRect& rect) {
    const auto first = [](float from, int origin, int count) {
        return std::clamp(static_cast<int>(std::floor((from - static_cast<float>(origin)) / kCell)), 0, count);
    };
    const int firstColumn = first(rect.x, view_.x, columns_);
    // One past the cell holding the right edge. In a view 128 wide at x = 0, a rect from 10 to 100
    // gives columns 0 to 3, and the test in the loop keeps 1 and 2, which span 32 to 96.
    const int endColumn = std::min(columns_, first(rect.x + rect.w, view_.x, columns_) + 1);
    const int firstRow = first(rect.y, view_.y, rows_);
    const int endRow = std::min(rows_, first(rect.y + rect.h, view_.y, rows_) + 1);
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            const SDL_Rect cell = Cell(column, row);
            const bool inside = rect.x <= static_cast<float>(cell.x) && rect.y <= static_cast<float>(cell.y) &&
                                rect.x + rect.w >= static_cast<float>(cell.x + cell.w) &&
                                rect.y + rect.h >= static_cast<float>(cell.y + cell.h);
            if (!inside) continue;
            hidden_[static_cast<std::size_t>(row * columns_ + column)] = 1;
            anyHidden_ = true;
        }
    }
}

const std::vector<SDL_Rect>& CoverGrid::Shown() {
    shown_.clear();
    previousRow_.clear();
    for (int row = 0; row < rows_; ++row) {
        currentRow_.clear();
        for (int column = 0; column < columns_;) {
            if (hidden_[static_cast<std::size_t>(row * columns_ + column)]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns_ && !hidden_[static_cast<std::size_t>(row * columns_ + column)]) ++column;
            const SDL_Rect first = Cell(start, row);
            const SDL_Rect last = Cell(column - 1, row);
            const SDL_Rect run{first.x, first.y, last.x + last.w - first.x, first.h};
            const auto above = std::find_if(previousRow_.begin(), previousRow_.end(), [this, &run](int index) {
                const SDL_Rect& other = shown_[static_cast<std::size_t>(index)];
                return other.x == run.x && other.w == run.w;
            });
            // Only runs of the row directly above can grow, so a hidden row between two equal runs
            // leaves them as separate rectangles.
            if (above != previousRow_.end()) {
                shown_[static_cast<std::size_t>(*above)].h += run.h;
                currentRow_.push_back(*above);
            } else {
                currentRow_.push_back(static_cast<int>(shown_.size()));
                shown_.push_back(run);
            }
        }
        // This row becomes the row above for the next pass; swapping reuses both buffers instead
        // of copying.
        std::swap(previousRow_, currentRow_);
    }
    return shown_;
}

}  // namespace platform
