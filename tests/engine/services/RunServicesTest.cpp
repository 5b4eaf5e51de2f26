#include "engine/services/RunServices.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RunServicesTest, ByDefaultIsInMemoryWithScriptedClientsAndNoTrace) {
    RunServices run;
    AppServices& services = run.app();
    services.prefs().SetInt("Coins", 2);
    EXPECT_TRUE(services.prefs().Save());
    EXPECT_TRUE(services.prefs().file().empty());
    EXPECT_FALSE(services.trace().enabled());
    EXPECT_TRUE(services.settings().root().empty());
    EXPECT_FALSE(services.ads().IsReady());
    EXPECT_EQ(&services.ads(), run.scriptedAds());
    EXPECT_EQ(&services.social(), run.scriptedSocial());
}

// A window's clients stand in for the scripted ones: the game reaches them
// and no scripted client is left answering for them.
TEST(RunServicesTest, GivenClientsAreTheOnesTheGameReaches) {
    ScriptedAdNetwork platformAds;
    ScriptedSocialClient platformSocial;
    RunServices run({}, {}, {}, RunServices::Clients{platformAds, platformSocial});
    EXPECT_EQ(&run.app().ads(), &platformAds);
    EXPECT_EQ(&run.app().social(), &platformSocial);
    EXPECT_EQ(run.scriptedAds(), nullptr);
    EXPECT_EQ(run.scriptedSocial(), nullptr);
}

}  // namespace
}  // namespace engine
