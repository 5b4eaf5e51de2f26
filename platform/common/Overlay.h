#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"

#include <vector>

namespace platform {

// A panel of the platform's own clients (the advertisement card, the share
// dialog) drawn over the game in reference pixels. While it shows it takes
// every touch and the back key: the game gets none.
class Overlay {
public:
    virtual ~Overlay() = default;

    virtual bool IsShowing() const = 0;
    // Real time since the last frame.
    virtual void Advance(double seconds) = 0;
    // A touch or the mouse went down or up, in reference pixels.
    virtual void PointerDown(engine::Vector2 position) = 0;
    virtual void PointerUp(engine::Vector2 position) = 0;
    virtual void BackKey() = 0;
    // UI items for this frame; their texts stay valid until the next call
    // of any other operation.
    virtual void AppendDrawItems(std::vector<engine::DrawItem>& items) const = 0;
};

}  // namespace platform
