#include "app/Session.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// A hand-edited file the game would never save starts those keys afresh, so
// the level has its bird and the gun its magazine; the rest of the progress stays.
TEST(SessionPreferencesTest, NonsenseInTheFileStartsThoseKeysAsOnAFirstStart) {
    engine::testing::TempDir scratch;
    Options options;
    options.prefs = scratch.path() / "prefs.json";
    const char* files[] = {
        R"({"ActiveBirdNumber": 2, "TotalBulletsPerRound": -1, "TotalCoins": 5000, "PadlockState": 1})",
        R"({"ActiveBirdNumber": -1, "TotalBulletsPerRound": 2.5, "TotalCoins": 5000, "PadlockState": 1})",
    };
    for (const char* file : files) {
        engine::testing::WriteFile(*options.prefs, file);
        Session session(options);
        session.Start(std::nullopt);
        session.Tick();
        const engine::PreferenceStore& prefs = session.services().prefs();
        EXPECT_EQ(prefs.GetInt("ActiveBirdNumber"), 0) << file;
        EXPECT_EQ(prefs.GetInt("TotalBulletsPerRound"), 50) << file << ": the menu's first magazine";
        EXPECT_EQ(prefs.GetInt("TotalCoins"), 5000) << file;
        EXPECT_EQ(prefs.GetInt("PadlockState"), 1) << file;
    }
}

}  // namespace
}  // namespace app
