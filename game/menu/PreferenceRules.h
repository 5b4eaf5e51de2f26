#pragma once

#include "engine/services/PreferenceRule.h"

#include <vector>

namespace game {

// What each saved key may hold, as the game saves it; a hand-edited file
// with anything else starts that key afresh.
std::vector<engine::PreferenceRule> PreferenceRules();

}  // namespace game
