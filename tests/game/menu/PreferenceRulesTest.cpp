/*
 * Checks the rule table that decides which stored preference values are believed. One table pairs
 * each key with values that must be accepted and values that must be refused, and the loop looks
 * up the rule for each key and puts both lists to it. A key added to the game's rules needs a row
 * here too, or the size check fails.
 */
#include "game/menu/PreferenceRules.h"

#include "game/menu/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace game {
namespace {

// Every value the game saves reads back as itself; a value it never saves
// (a hand edit) is refused and becomes the key's first start.
TEST(PreferenceRulesTest, AcceptWhatTheGameSavesAndRefuseTheRest) {
    struct Case {
        std::string_view key;
        std::vector<int> saved;
        std::vector<int> never;
    };
    const std::vector<int> flag = {0, 1};
    const std::vector<int> notFlag = {-1, 2, INT_MAX};
    const std::vector<int> count = {0, 1, 5000, INT_MAX};
    const std::vector<int> notCount = {-1, INT_MIN};
    const Case cases[] = {
        {pref_key::kActiveBird, flag, notFlag},
        {pref_key::kBirdPadlock, flag, notFlag},
        {pref_key::kLevelTwoPadlock, flag, notFlag},
        {pref_key::kLevelThreePadlock, flag, notFlag},
        {pref_key::kMagazine, {0, 50, 75, 100, 125, 150}, {-1, 25, 60, 175, INT_MAX}},
        {pref_key::kTotalCoins, count, notCount},
        {pref_key::kTotalDiamonds, count, notCount},
        {pref_key::kLevelOneHighScore, count, notCount},
        {pref_key::kLevelTwoHighScore, count, notCount},
        {pref_key::kLevelThreeHighScore, count, notCount},
        {pref_key::kEagleKilled, flag, notFlag},
        {pref_key::kVultureKilled, flag, notFlag},
        {pref_key::kOwlKilled, flag, notFlag},
        {pref_key::kFacebookShared, flag, notFlag},
    };
    const std::vector<engine::PreferenceRule> rules = PreferenceRules();
    // Together with the search below, equal sizes mean that no rule goes without a row, since the
    // keys in the rows all differ.
    EXPECT_EQ(rules.size(), std::size(cases));
    for (const Case& c : cases) {
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const auto& r) { return r.key == c.key; });
        // Stops the test here, because the lines below dereference the rule that was found.
        ASSERT_NE(rule, rules.end()) << c.key;
        EXPECT_EQ(rule->firstStart, 0) << c.key << ": every key starts at 0, as if never saved";
        for (const int value : c.saved) EXPECT_TRUE(rule->Accepts(value)) << c.key << " = " << value;
        for (const int value : c.never) EXPECT_FALSE(rule->Accepts(value)) << c.key << " = " << value;
    }
}

}  // namespace
}  // namespace game
