#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "support/TempDir.h"

#include "engine/services/AppServices.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/ScriptedSocialClient.h"

#include <gtest/gtest.h>

#include <sstream>

namespace app {
namespace {

// A window hands the session its own clients: the game reaches those through
// the run's one AppServices, and no script line answers for them.
TEST(SessionClientsTest, AWindowsClientsAreTheGamesAndNoScriptAnswersForThem) {
    engine::testing::TempDir scratch;
    Options options;
    options.prefs = scratch.path() / "prefs.json";
    engine::ScriptedAdNetwork windowAds;
    engine::ScriptedSocialClient windowSocial;
    Session session(options, Session::Clients{windowAds, windowSocial});

    EXPECT_EQ(&engine::AppServices::current(), &session.services().app());
    EXPECT_EQ(&session.services().app().ads(), &windowAds);
    EXPECT_EQ(&session.services().app().social(), &windowSocial);
    for (const char* line : {"ad ready", "ad result skipped", "share result ok"}) {
        const auto script = Script::Parse(line, "t.script");
        ASSERT_TRUE(script.ok()) << line;
        std::ostringstream out;
        EXPECT_THROW(ScriptRunner(session, out).Run(script.value()), ScriptRunner::ScriptFailure) << line;
    }
    EXPECT_FALSE(windowAds.IsReady());
}

}  // namespace
}  // namespace app
