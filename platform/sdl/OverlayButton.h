#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"
#include "engine/ui/Rect.h"

#include <string>
#include <vector>

namespace platform {

// A control of a desktop panel: a tap is a touch that goes down and comes
// up on it.
class OverlayButton {
public:
    OverlayButton(engine::Rect rect, std::string label);

    void PointerDown(engine::Vector2 position);
    // True when this ends a tap on the button.
    bool PointerUp(engine::Vector2 position);
    // Forgets a touch that went down on it.
    void Reset() { pressed_ = false; }

    const engine::Rect& rect() const { return rect_; }
    void AppendDrawItems(std::vector<engine::DrawItem>& items) const;

private:
    engine::Rect rect_;
    std::string label_;
    bool pressed_ = false;
};

}  // namespace platform
