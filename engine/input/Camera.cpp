/*
 * Converts between reference pixels and world units from two shared values, the view's centre and
 * its half height. Scale, width and rectangle are worked out afresh on each call, so a change to
 * either shows at once.
 */
#include "engine/input/Camera.h"

#include "engine/input/ReferenceScreen.h"

namespace engine {

namespace {

constexpr Vector2 kScreenCentre{ReferenceScreen::kWidth / 2.0f, ReferenceScreen::kHeight / 2.0f};

}  // namespace

// At the default half height of 10, the screen's height spans 20 world units.
float Camera::pixelsPerUnit() { return ReferenceScreen::kHeight / (2.0f * halfHeight_); }

float Camera::halfWidth() { return halfHeight_ * ReferenceScreen::kWidth / ReferenceScreen::kHeight; }

Vector3 Camera::ScreenToWorldPoint(Vector2 screenPx) {
    const Vector2 world = position_ + (screenPx - kScreenCentre) / pixelsPerUnit();
    return {world.x, world.y, 0.0f};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) { return kScreenCentre + (world.xy() - position_) * pixelsPerUnit(); }

Camera::View Camera::view() {
    const float halfW = halfWidth();
    return {position_.x - halfW, position_.y - halfHeight_, position_.x + halfW, position_.y + halfHeight_};
}

bool Camera::IsInView(Vector3 p, float margin) {
    // Edges count as inside, and a negative margin shrinks the view.
    const View v = view();
    return p.x >= v.left - margin && p.x <= v.right + margin && p.y >= v.bottom - margin && p.y <= v.top + margin;
}

void Camera::Reset() {
    position_ = Vector2{};
    halfHeight_ = kDefaultHalfHeight;
}

}  // namespace engine
