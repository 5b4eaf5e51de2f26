/*
 * Builds the table of value ranges for the saved keys, with one helper for 0-or-1 values and one
 * for counts; the magazine row is written out because it also needs a step and an extra 0.
 */
#include "game/menu/PreferenceRules.h"

#include "game/menu/Magazine.h"
#include "game/menu/PreferenceKeys.h"

#include <climits>
#include <string>

namespace game {

namespace {

engine::PreferenceRule Flag(std::string_view key) { return {std::string(key), 0, 1}; }
// INT_MAX sets no limit beyond the type's own: 0 fits, -1 does not.
engine::PreferenceRule Count(std::string_view key) { return {std::string(key), 0, INT_MAX}; }

}  // namespace

// Every name in pref_key has one row here, so a new key needs its own.
std::vector<engine::PreferenceRule> PreferenceRules() {
    return {
        Flag(pref_key::kActiveBird),
        Flag(pref_key::kBirdPadlock),
        Flag(pref_key::kLevelTwoPadlock),
        Flag(pref_key::kLevelThreePadlock),
        // 0 until the menu's first start gives the first magazine.
        {std::string(pref_key::kMagazine), magazine::kFirst, magazine::kLargest, magazine::kStep, 0},
        Count(pref_key::kTotalCoins),
        Count(pref_key::kTotalDiamonds),
        Count(pref_key::kLevelOneHighScore),
        Count(pref_key::kLevelTwoHighScore),
        Count(pref_key::kLevelThreeHighScore),
        Flag(pref_key::kEagleKilled),
        Flag(pref_key::kVultureKilled),
        Flag(pref_key::kOwlKilled),
        Flag(pref_key::kFacebookShared),
    };
}

}  // namespace game
