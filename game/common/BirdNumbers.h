#pragma once

namespace game {

// The bird the player flies, as the menu saves it and every level reads it.
inline constexpr int kRedBird = 0;
inline constexpr int kPurpleBird = 1;

}  // namespace game
