#pragma once

#include "engine/core/Vector2.h"

struct b2Transform;

namespace engine {

// Where a collider's shape lies: its centre, the angle of its x axis in
// radians and its half extents (a circle keeps its radius in both), in world
// units or in the frame of its body.
struct ShapePlacement {
    Vector2 center{};
    float angle = 0.0f;
    Vector2 halfExtents{};

    // Changes smaller than this are float noise from moving the body, not a
    // change of the shape, and do not rebuild the fixture.
    static constexpr float kTolerance = 1e-4f;
    // Box2D needs shapes with some area.
    static constexpr float kMinHalfExtent = 1e-3f;

    bool NearlyEquals(const ShapePlacement& other) const;
    // The same placement seen from a body's frame.
    ShapePlacement RelativeTo(const b2Transform& frame, float frameAngle) const;
    // Half extents raised to what Box2D accepts.
    Vector2 fixtureHalfExtents() const;
};

}  // namespace engine
