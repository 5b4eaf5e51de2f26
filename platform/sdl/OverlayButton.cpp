/*
 * Tracks one press on a rectangle and draws it as a box with a label; PointerDown sets the flag
 * that PointerUp consumes and that picks the box's colour.
 */
#include "platform/sdl/OverlayButton.h"

#include "engine/platform/OverlayItems.h"

namespace platform {

namespace {

using engine::OverlayItems;

constexpr float kLabelSize = 44.0f;
// A held button darkens, so the player sees the press.
constexpr engine::Color kPressedFace{0.78f, 0.55f, 0.10f, 1.0f};

}  // namespace

OverlayButton::OverlayButton(engine::Rect rect, std::string label) : rect_(rect), label_(std::move(label)) {}

void OverlayButton::PointerDown(engine::Vector2 position) { pressed_ = rect_.Contains(position); }

bool OverlayButton::PointerUp(engine::Vector2 position) {
    // Both ends must lie on the button: a touch that goes down on it and comes up outside gives
    // false, and so does the reverse.
    const bool tapped = pressed_ && rect_.Contains(position);
    pressed_ = false;
    return tapped;
}

void OverlayButton::AppendDrawItems(std::vector<engine::DrawItem>& items) const {
    items.push_back(OverlayItems::Box(rect_, pressed_ ? kPressedFace : OverlayItems::kAccent));
    items.push_back(OverlayItems::Label(rect_, label_, kLabelSize, OverlayItems::kInk));
}

}  // namespace platform
