#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The transcendental functions play depends on, the same bits on every
// platform: each is evaluated in double with our own range reduction and
// fixed polynomials, then rounded to float, and calls no maths library
// function but the exact ones (sqrt, fmod): the libraries' sinf, cosf and
// atan2f differ between the desktop and the browser. Within one ULP of
// the system's functions for |x| < 2^28 radians. Box2D's steps use them too.
// Header-only, so Box2D's build can take them without linking the engine.
namespace engine::Maths {

namespace detail {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kQuarterPi = 0.7853981633974483;
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts; the first two hold 24 bits each, so their products
// with a quadrant count below 2^29 are exact.
inline constexpr double kHalfPi1 = 0x1.921fb4p+0;
inline constexpr double kHalfPi2 = 0x1.4442d0p-24;
inline constexpr double kHalfPi3 = 0x1.8469898cc5170p-48;
inline constexpr double kTwoPi = 6.283185307179586;
// Beyond this the quadrant count outgrows the exact products above.
inline constexpr double kReducibleBound = 0x1p28;

// Taylor series of sin and cos on |r| <= pi/4: the first dropped term is
// below a double's rounding there.
inline double SinKernel(double r) {
    const double z = r * r;
    const double tail =
        z * (-1.0 / 6.0 +
             z * (1.0 / 120.0 + z * (-1.0 / 5040.0 + z * (1.0 / 362880.0 + z * (-1.0 / 39916800.0 +
                                                                                z * (1.0 / 6227020800.0 +
                                                                                     z * (-1.0 / 1307674368000.0)))))));
    return r + r * tail;
}

inline double CosKernel(double r) {
    const double z = r * r;
    return 1.0 +
           z * (-1.0 / 2.0 +
                z * (1.0 / 24.0 +
                     z * (-1.0 / 720.0 +
                          z * (1.0 / 40320.0 + z * (-1.0 / 3628800.0 +
                                                    z * (1.0 / 479001600.0 + z * (-1.0 / 87178291200.0 +
                                                                                  z * (1.0 / 20922789888000.0))))))));
}

// x as r + quadrant * pi/2, |r| <= pi/4 (a hair more at the edges).
struct Reduced {
    double r;
    int quadrant;  // 0..3
};

inline Reduced Reduce(double x) {
    // Most angles of play (upright bodies, small tilts) need no reduction.
    if (std::fabs(x) <= kQuarterPi) return {x, 0};
    // Far beyond any angle of play: taken modulo a double's 2pi, exactly
    // (the same everywhere, no longer within a ULP).
    if (std::fabs(x) >= kReducibleBound) x = std::fmod(x, kTwoPi);
    const double scaled = x * kTwoOverPi;
    const auto k = static_cast<int64_t>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
    const auto kd = static_cast<double>(k);
    const double r = ((x - kd * kHalfPi1) - kd * kHalfPi2) - kd * kHalfPi3;
    return {r, static_cast<int>(k & 3)};
}

inline double SinD(double x) {
    const Reduced reduced = Reduce(x);
    switch (reduced.quadrant) {
        case 0: return SinKernel(reduced.r);
        case 1: return CosKernel(reduced.r);
        case 2: return -SinKernel(reduced.r);
        default: return -CosKernel(reduced.r);
    }
}

inline double CosD(double x) {
    const Reduced reduced = Reduce(x);
    switch (reduced.quadrant) {
        case 0: return CosKernel(reduced.r);
        case 1: return -SinKernel(reduced.r);
        case 2: return -CosKernel(reduced.r);
        default: return SinKernel(reduced.r);
    }
}

// atan on [0, 1]: the angle halved twice (tan(a/2) = t / (1 + sqrt(1 + t^2)),
// sqrt being exact in IEEE arithmetic) leaves t <= 0.2, where the series'
// first dropped term is below a double's rounding.
inline double AtanUnit(double t) {
    for (int halving = 0; halving < 2; ++halving) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    const double series =
        1.0 +
        z * (-1.0 / 3.0 +
             z * (1.0 / 5.0 +
                  z * (-1.0 / 7.0 +
                       z * (1.0 / 9.0 +
                            z * (-1.0 / 11.0 +
                                 z * (1.0 / 13.0 +
                                      z * (-1.0 / 15.0 + z * (1.0 / 17.0 + z * (-1.0 / 19.0 + z * (1.0 / 21.0))))))))));
    return 4.0 * t * series;
}

// atan of a >= 0 (infinity included).
inline double AtanNonNegative(double a) { return a > 1.0 ? kHalfPi - AtanUnit(1.0 / a) : AtanUnit(a); }

}  // namespace detail

inline float Sin(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f) return x;  // keeps the sign of zero
    return static_cast<float>(detail::SinD(x));
}

inline float Cos(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(detail::CosD(x));
}

// The angle of (x, y) in (-pi, pi], with the maths library's signs of zero
// and its infinities.
inline float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    double angle;
    if (ay == 0.0) {
        angle = std::signbit(x) ? detail::kPi : 0.0;
    } else if (ax == 0.0) {
        angle = detail::kHalfPi;
    } else if (std::isinf(ax) && std::isinf(ay)) {
        angle = std::signbit(x) ? 3.0 * detail::kPi / 4.0 : detail::kPi / 4.0;
    } else {
        angle = detail::AtanNonNegative(ay / ax);
        if (std::signbit(x)) angle = detail::kPi - angle;
    }
    return static_cast<float>(std::signbit(y) ? -angle : angle);
}

// In [-pi/2, pi/2]; NaN outside [-1, 1].
inline float Asin(float s) {
    const double d = s;
    if (!(std::fabs(d) <= 1.0)) return std::numeric_limits<float>::quiet_NaN();
    const double angle = detail::AtanNonNegative(std::fabs(d) / std::sqrt((1.0 - d) * (1.0 + d)));
    return static_cast<float>(d < 0.0 ? -angle : angle);
}

}  // namespace engine::Maths
