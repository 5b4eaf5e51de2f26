#pragma once

#include <string_view>

// The names under which the game saves its progress. A saved file outlives
// any release, so a name here never changes.
namespace game::pref_key {

// Which bird flies: 0 red, 1 purple.
inline constexpr std::string_view kActiveBird = "ActiveBirdNumber";
// 1 once the purple bird is bought.
inline constexpr std::string_view kBirdPadlock = "PadlockState";
// 1 once level two, or three, is bought.
inline constexpr std::string_view kLevelTwoPadlock = "PadlockStateScene2";
inline constexpr std::string_view kLevelThreePadlock = "PadlockStateScene3";
// The bullets of one magazine; 0 before the menu's first start.
inline constexpr std::string_view kMagazine = "TotalBulletsPerRound";
inline constexpr std::string_view kTotalCoins = "TotalCoins";
inline constexpr std::string_view kTotalDiamonds = "TotalDiamonds";
inline constexpr std::string_view kLevelOneHighScore = "LevelOneHighScore";
inline constexpr std::string_view kLevelTwoHighScore = "LevelTwoHighScore";
inline constexpr std::string_view kLevelThreeHighScore = "LevelThreeHighScore";
// 1 once the boss of level one, two or three is down.
inline constexpr std::string_view kEagleKilled = "EagleKilled";
inline constexpr std::string_view kVultureKilled = "VultureKilled";
inline constexpr std::string_view kOwlKilled = "OwlKilled";
// 1 once the share reward is collected.
inline constexpr std::string_view kFacebookShared = "FacebookShared";

}  // namespace game::pref_key
