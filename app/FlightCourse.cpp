#include "app/FlightCourse.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Heights the bird keeps to: under the ceiling, over the ground.
constexpr float kHighest = 7.5f;
constexpr float kLowest = -5.0f;
// World units a second a shot flies, as seen on screen.
constexpr float kBulletSpeed = 24.0f;
// A pickup is taken before a column when it lies this far before the gap's line.
constexpr float kPickupBeforeGap = 4.0f;
constexpr float kHazardReach = 9.0f;
constexpr float kHazardBehind = 1.5f;
constexpr float kHazardClearance = 2.6f;
// Seconds before a hazard reaches the bird's line when the bird stops
// crossing its height.
constexpr float kHazardImminent = 0.6f;
// Within a gap the bird stays this close to the gap's middle.
constexpr float kGapHalfRoom = 1.2f;
// From this close to a column, hazards do not draw the bird out of its gap.
constexpr float kGapHoldReach = 3.0f;

}  // namespace

float FlightCourse::Height(const ScreenReader::Sight& sight) const {
    return KeepInGap(sight, AvoidHazards(sight, TargetHeight(sight)));
}

float FlightCourse::GunLineMiss(const ScreenReader::Sight& sight) const {
    return std::fabs(sight.bird->y - kGunDrop - AimHeight(sight));
}

float FlightCourse::TargetHeight(const ScreenReader::Sight& sight) const {
    if (sight.pickup && (!sight.nextGap || sight.pickup->x < sight.nextGap->x - kPickupBeforeGap)) {
        return sight.pickup->y;
    }
    if (sight.nextGap) return sight.nextGap->y;
    if (sight.pickup) return sight.pickup->y;
    if (sight.boss) return AimHeight(sight) + kGunDrop;
    return 0.0f;
}

float FlightCourse::AimHeight(const ScreenReader::Sight& sight) const {
    if (!leadsShots_) return sight.boss->y;
    const float flight = (sight.boss->x - sight.bird->x) / kBulletSpeed;
    return sight.boss->y + sight.bossVelocity.y * flight;
}

// Moves the target off the height where a hazard will cross the bird's
// line. A hazard about to pass keeps the bird on the side it is on, so the
// bird never climbs or drops through it.
float FlightCourse::AvoidHazards(const ScreenReader::Sight& sight, float target) {
    const engine::Vector3 bird = *sight.bird;
    float safe = target;
    for (const ScreenReader::Sighting& hazard : sight.hazards) {
        const float ahead = hazard.position.x - bird.x;
        if (ahead < -kHazardBehind || ahead > kHazardReach) continue;
        const float closing = std::max(-hazard.velocity.x, 1.0f);
        const float reachSeconds = std::max(ahead, 0.0f) / closing;
        const float crossing = hazard.position.y + hazard.velocity.y * reachSeconds;
        const float above = crossing + kHazardClearance;
        const float below = crossing - kHazardClearance;
        if (reachSeconds < kHazardImminent) {
            const bool birdAbove = bird.y > crossing;
            const float low = std::min(bird.y, safe);
            const float high = std::max(bird.y, safe);
            if (high > below && low < above) safe = birdAbove ? std::max(safe, above) : std::min(safe, below);
            continue;
        }
        if (std::fabs(crossing - safe) >= kHazardClearance) continue;
        const bool goAbove =
            above <= kHighest && (below < kLowest || std::fabs(above - safe) < std::fabs(below - safe));
        safe = goAbove ? above : below;
    }
    return std::clamp(safe, kLowest, kHighest);
}

float FlightCourse::KeepInGap(const ScreenReader::Sight& sight, float target) {
    if (!sight.nextGap || std::fabs(sight.nextGap->x - sight.bird->x) > kGapHoldReach) return target;
    return std::clamp(target, sight.nextGap->y - kGapHalfRoom, sight.nextGap->y + kGapHalfRoom);
}

}  // namespace app
