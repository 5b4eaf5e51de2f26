/*
 * Steps a value towards a target without overshooting, and compares floats with a tolerance that
 * grows with their size.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
    // Near 1000 the tolerance is about 0.001; the tiny floor lets 0 equal 0 under the strict
    // comparison.
    const float scale = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8.0f);
    return std::fabs(b - a) < scale;
}

}  // namespace engine::Mathf
