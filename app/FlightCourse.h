#pragma once

#include "app/ScreenReader.h"

namespace app {

// The height a built-in player wants the bird at, chosen from one sight of
// the screen: a pickup before the next column's gap, the gap, a pickup close
// ahead, the boss's head in the gun's line, else the middle of the sky; then
// moved off the hazards' paths and kept inside a gap the bird is about to
// pass.
class FlightCourse {
public:
    // With `leadsShots`, the head is aimed at where it will be when a shot
    // fired now gets there; without, where it is seen.
    explicit FlightCourse(bool leadsShots) : leadsShots_(leadsShots) {}

    // The sight must show the bird.
    float Height(const ScreenReader::Sight& sight) const;
    // How far the gun's line passes from the head's aimed height; the sight
    // must show the bird and the boss.
    float GunLineMiss(const ScreenReader::Sight& sight) const;

    // The bullet leaves the gun this far under the bird's centre.
    static constexpr float kGunDrop = 0.35f;

private:
    float TargetHeight(const ScreenReader::Sight& sight) const;
    float AimHeight(const ScreenReader::Sight& sight) const;
    static float AvoidHazards(const ScreenReader::Sight& sight, float target);
    static float KeepInGap(const ScreenReader::Sight& sight, float target);

    bool leadsShots_;
};

}  // namespace app
