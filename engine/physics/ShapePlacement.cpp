/*
 * Compares collider placements, moves them into a body's frame and keeps their size acceptable to
 * Box2D.
 */
#include "engine/physics/ShapePlacement.h"

#include "engine/core/Mathf.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Takes the short way round the circle: 3.1 and -3.1 differ by 6.2, which becomes 6.2 - 6.283 =
// -0.083 and returns 0.083. Without the wrap, equal directions a full turn apart would look like a
// change.
float AngleBetween(float a, float b) {
    const float twoPi = 2.0f * Mathf::PI;
    float d = std::fmod(a - b, twoPi);
    if (d > Mathf::PI) d -= twoPi;
    if (d < -Mathf::PI) d += twoPi;
    return std::fabs(d);
}

bool Near(float a, float b) { return std::fabs(a - b) <= ShapePlacement::kTolerance; }

}  // namespace

bool ShapePlacement::NearlyEquals(const ShapePlacement& other) const {
    return Near(center.x, other.center.x) && Near(center.y, other.center.y) &&
           Near(halfExtents.x, other.halfExtents.x) && Near(halfExtents.y, other.halfExtents.y) &&
           AngleBetween(angle, other.angle) <= kTolerance;
}

ShapePlacement ShapePlacement::RelativeTo(const b2Transform& frame, float frameAngle) const {
    // b2MulT applies the inverse of the frame, taking a world point to the body's local axes.
    const b2Vec2 local = b2MulT(frame, b2Vec2(center.x, center.y));
    return {{local.x, local.y}, angle - frameAngle, halfExtents};
}

Vector2 ShapePlacement::fixtureHalfExtents() const {
    return {std::max(halfExtents.x, kMinHalfExtent), std::max(halfExtents.y, kMinHalfExtent)};
}

}  // namespace engine
