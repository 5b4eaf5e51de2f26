#pragma once

namespace app {

// The scenes the game ships: 0 is the menu, 1 to 3 the levels. The command
// line and scripts refuse other numbers before anything runs.
inline constexpr int kFirstScene = 0;
inline constexpr int kLastScene = 3;

}  // namespace app
