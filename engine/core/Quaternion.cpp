/*
 * Builds, blends and compares rotations and converts them to and from Euler angles in degrees.
 * Sines, cosines and their inverses come from Maths, which keeps their bits the same on every
 * platform. Euler and eulerAngles must agree on the order of turns, or a round trip would change
 * the rotation.
 */
#include "engine/core/Quaternion.h"

#include "engine/core/Mathf.h"
#include "engine/core/Maths.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float WrapDegrees(float deg) {
    float wrapped = std::fmod(deg, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle such as -1e-6 plus 360 rounds to 360.0f, so it is folded to 0 to keep
    // the range [0, 360).
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = axis.magnitude();
    if (length == 0.0f) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = Maths::Sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, Maths::Cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    const Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    const Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Take the short way round.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Quaternion mixed{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                           a.w + (sign * b.w - a.w) * t};
    return mixed.normalized();
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f) return identity();
    return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const Quaternion q = normalized();
    // Rounding can push the value just past 1, where Asin returns NaN.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float ex, ey, ez;
    // Near x = 90 or -90 the y and z turns share an axis, so only their combination can be
    // recovered: z becomes 0 and y takes it all. Euler(90, 30, 10) reads back as about (90, 20,
    // 0).
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = Maths::Atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = Maths::Asin(sinX) * Mathf::Rad2Deg;
        ey = Maths::Atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = Maths::Atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

// Expects unit quaternions; rotations within about 0.16 degrees of each other count as equal.
bool Quaternion::operator==(Quaternion o) const {
    // Same rotation, whichever sign.
    return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f;
}

}  // namespace engine
