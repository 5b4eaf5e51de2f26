#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"
#include "engine/ui/Rect.h"

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A control of an overlay panel: a tap is a touch that goes down and comes
// up on it. A held button darkens, so the player sees the press.
class OverlayButton {
public:
    // How the button is drawn: a sprite (none draws a plain box) tinted
    // `face`, and its label.
    struct Look {
        std::string_view sprite;
        engine::Color face;
        engine::Color pressedFace;
        engine::Color ink;
        float labelSize = 44.0f;
    };
    // A plain yellow box with dark ink.
    static const Look kPlainLook;

    OverlayButton(engine::Rect rect, std::string label, const Look& look = kPlainLook);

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
    Look look_;
    bool pressed_ = false;
};

}  // namespace platform
