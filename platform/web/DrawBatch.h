#pragma once

#include "engine/render/DrawItem.h"
#include "platform/web/StringIds.h"

#include <array>
#include <span>
#include <vector>

namespace platform {

// A frame's draw items as one block of numbers the page walks, so drawing
// a frame is one call into JavaScript. Positions are reference pixels with
// y down; world items are already placed by the camera. Each record:
//   0 kind, 1 string id (sprite or text; -1 for a plain box), 2..5 rgba,
//   Sprite:    6 centre x, 7 centre y, 8 width, 9 height, 10 angle, 11 flip x, 12 flip y
//   WorldText: 6 anchor x, 7 anchor y, 8 font size, 9 width stretch, 10 angle, 11 h fraction, 12 v fraction
//   UiImage:   6 left, 7 top, 8 width, 9 height, 10 fill
//   UiText:    6 left, 7 top, 8 width, 9 height, 10 font size, 11 h fraction, 12 v fraction
//   and for all: 13 whole window (1: drawn into the margins too; 0: cut at the view)
class DrawBatch {
public:
    static constexpr std::size_t kRecordFloats = 16;
    using Record = std::array<float, kRecordFloats>;

    void Clear() { records_.clear(); }
    void Add(std::span<const engine::DrawItem> items);

    const std::vector<Record>& records() const { return records_; }
    StringIds& strings() { return strings_; }

private:
    Record Encode(const engine::DrawItem& item);

    std::vector<Record> records_;
    StringIds strings_;
};

}  // namespace platform
