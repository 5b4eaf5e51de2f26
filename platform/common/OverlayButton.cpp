/*
 * Tracks one touch on a rectangle and draws it as a face with a label, darker while held.
 * PointerDown arms it and PointerUp disarms it and reports the tap.
 */
#include "platform/common/OverlayButton.h"

#include "engine/platform/OverlayItems.h"

namespace platform {

namespace {

using engine::OverlayItems;

}  // namespace

const OverlayButton::Look OverlayButton::kPlainLook{
    {}, OverlayItems::kAccent, {0.78f, 0.55f, 0.10f, 1.0f}, OverlayItems::kInk, 44.0f};

// The look is copied, but its sprite is a view, so those characters must outlive the button.
OverlayButton::OverlayButton(engine::Rect rect, std::string label, const Look& look)
    : rect_(rect), label_(std::move(label)), look_(look) {}

void OverlayButton::PointerDown(engine::Vector2 position) { pressed_ = rect_.Contains(position); }

bool OverlayButton::PointerUp(engine::Vector2 position) {
    const bool tapped = pressed_ && rect_.Contains(position);
    // Cleared wherever the touch ends, so a drag off the button cannot complete a later tap.
    pressed_ = false;
    return tapped;
}

void OverlayButton::AppendDrawItems(std::vector<engine::DrawItem>& items) const {
    engine::DrawItem face = OverlayItems::Box(rect_, pressed_ ? look_.pressedFace : look_.face);
    face.sprite = look_.sprite;
    items.push_back(face);
    items.push_back(OverlayItems::Label(rect_, label_, look_.labelSize, look_.ink));
}

}  // namespace platform
