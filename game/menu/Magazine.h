#pragma once

namespace game::magazine {

// The bullets of one magazine: the first one, each upgrade's step, the largest.
inline constexpr int kFirst = 50;
inline constexpr int kStep = 25;
inline constexpr int kLargest = 150;

}  // namespace game::magazine
