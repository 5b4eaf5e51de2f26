/*
 * Turns anchors, offsets and pivots into screen rects by walking the object tree. Layout gets the
 * frame of the nearest ancestor with a RectTransform, which lays itself out the same way, so every
 * call recomputes the chain up to the screen and keeps no cache. Place then chooses between the
 * whole screen and PlaceUnderCanvas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/input/Camera.h"
#include "engine/input/ReferenceScreen.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

RectTransform::Frame RectTransform::ScreenFrame() {
    return {Rect{0.0f, 0.0f, ReferenceScreen::kWidth, ReferenceScreen::kHeight}, Vector2{1.0f, 1.0f}};
}

bool RectTransform::SpansScreen() const {
    const GameObject& owner = gameObject();
    if (!owner.GetComponent<Canvas>()) return false;
    // A canvas nested under another canvas is laid out like an ordinary element.
    for (GameObject* up = owner.parentObject(); up; up = up->parentObject()) {
        if (up->GetComponent<Canvas>()) return false;
    }
    return true;
}

RectTransform::Frame RectTransform::Place(const Frame& parent) const {
    return SpansScreen() ? ScreenFrame() : PlaceUnderCanvas(parent);
}

RectTransform::Frame RectTransform::PlaceUnderCanvas(const Frame& parent) const {
    // With all defaults and scale 1 in a 200 by 100 parent at the origin, the pivot lands at 100,
    // 50 and the rect runs from 50, 0 to 150, 100.
    const Vector3 ownScale = transform().localScale();
    // A mirrored object has a negative scale; the absolute value keeps width and height from
    // turning negative, which Rect::Contains could never match.
    const Vector2 scale{parent.scale.x * std::fabs(ownScale.x), parent.scale.y * std::fabs(ownScale.y)};
    const Vector2 pixels{size.x * scale.x, size.y * scale.y};
    const Vector2 anchorPoint{parent.rect.x + anchor.x * parent.rect.width,
                              parent.rect.y + anchor.y * parent.rect.height};
    // The offset uses the parent's scale, not the element's own, so scaling an element grows it
    // around its pivot without moving it.
    const Vector2 pivotPoint{anchorPoint.x + anchoredPosition.x * parent.scale.x,
                             anchorPoint.y + anchoredPosition.y * parent.scale.y};
    return {Rect{pivotPoint.x - pivot.x * pixels.x, pivotPoint.y - pivot.y * pixels.y, pixels.x, pixels.y}, scale};
}

RectTransform::Frame RectTransform::ParentFrame() const {
    for (GameObject* up = gameObject().parentObject(); up; up = up->parentObject()) {
        if (const auto* parentRect = up->GetComponent<RectTransform>()) return parentRect->Layout();
    }
    return ScreenFrame();
}

RectTransform::Frame RectTransform::Layout() const { return Place(ParentFrame()); }

Vector3 RectTransform::WorldPosition() const { return Camera::ScreenToWorldPoint(ScreenRect().center()); }

void RectTransform::Register(TypeBuilder<RectTransform>& t) {
    t.field("anchor", &RectTransform::anchor)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("size", &RectTransform::size)
        .field("pivot", &RectTransform::pivot);
}

}  // namespace engine
