/*
 * Drives a started game through the calls a page makes on it: the recording as text, a component's
 * field as JSON, the place of a control, and saving or reloading preferences. The fixture starts a
 * session with no level chosen and runs one tick; a test then acts on the session and looks
 * through the harness, or the other way round. Preferences live in a temporary folder, so what one
 * test stores does not reach the next.
 */
#include "app/PageHarness.h"

#include "app/ReplayFile.h"
#include "app/ReplayRun.h"
#include "app/Session.h"
#include "support/TempDir.h"

#include "engine/runtime/Engine.h"
#include "engine/services/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

namespace app {
namespace {

class PageHarnessTest : public ::testing::Test {
protected:
    PageHarnessTest() {
        options.prefs = dir / "prefs.json";
        session.emplace(options);
        session->Start(std::nullopt);
        session->Tick();
    }

    engine::testing::TempDir dir;
    Options options;
    std::optional<Session> session;
    PageHarness harness{*session};
};

// The page's link to the player's run: the recording up to the last tick.
TEST_F(PageHarnessTest, TheRecordedRunIsTheRecordingSoFarAndEmptyWithoutOne) {
    EXPECT_EQ(harness.RecordedRun(), "");
    Options recording = options;
    recording.record = dir / "run.replay";
    recording.seed = 7;
    ReplayRun run(*session, recording, nullptr);
    session->Tick();
    session->Tick();
    const ParseResult<ReplayFile> replay = ReplayFile::DecodeText(harness.RecordedRun());
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay.value().seed, 7u);
    // Compared with the engine's own count and not a fixed number, because the fixture has already
    // ticked once before the recording begins.
    EXPECT_EQ(replay.value().lastTick, static_cast<int64_t>(session->engine().tickCount()));
    EXPECT_FALSE(replay.value().truncated);
}

TEST_F(PageHarnessTest, AFieldReadsAsTheScriptLanguagesGetDoes) {
    const auto reply = nlohmann::json::parse(harness.Get("MenuController.totalSavedCoins"));
    // The number comes back as a JSON string, "0" and not 0; no coins have been stored in this
    // test's preferences.
    EXPECT_EQ(reply, nlohmann::json({{"value", "0"}}));
}

// The error is a piece of the expected message, looked for with find, so the wording around it may
// change.
struct BadField {
    const char* field;
    const char* error;
};

TEST_F(PageHarnessTest, AFieldThatCannotBeReadAnswersWhy) {
    for (const BadField& bad : {BadField{"NoSuchComponent.field", "NoSuchComponent"},
                                BadField{"MenuController.noSuchField", "has no field noSuchField"},
                                BadField{"", "expected Component.field"}}) {
        const auto reply = nlohmann::json::parse(harness.Get(bad.field));
        ASSERT_TRUE(reply.contains("error")) << bad.field << ": " << reply;
        EXPECT_NE(reply["error"].get<std::string>().find(bad.error), std::string::npos) << reply;
    }
}

// The menu of a first start shows level one's play control; level two's is hidden until bought.
TEST_F(PageHarnessTest, OnlyAVisibleControlBoundToTheCallIsFound) {
    const auto levelOne = harness.Locate("MenuController.LoadScene", 1);
    ASSERT_TRUE(levelOne.has_value());
    EXPECT_GT(levelOne->x, 0.0f);
    EXPECT_GT(levelOne->y, 0.0f);
    EXPECT_GT(levelOne->width, 0.0f);
    EXPECT_GT(levelOne->height, 0.0f);
    const auto anyLevel = harness.Locate("MenuController.LoadScene", std::nullopt);
    ASSERT_TRUE(anyLevel.has_value());
    // With level two's control hidden, leaving the argument open must lead to the same place as
    // asking for 1.
    EXPECT_EQ(anyLevel->center(), levelOne->center());
    EXPECT_EQ(anyLevel->size(), levelOne->size());
    EXPECT_FALSE(harness.Locate("MenuController.LoadScene", 2).has_value());
    EXPECT_FALSE(harness.Locate("MenuController.NoSuchOperation", std::nullopt).has_value());
}

TEST_F(PageHarnessTest, SaveNowWritesWhatIsKept) {
    session->services().prefs().SetInt("pageSaveProbe", 7);
    harness.SaveNow();
    // The file is read directly, since the store in memory would show the probe even if nothing
    // had been written.
    std::ifstream file(*options.prefs);
    const std::string saved{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(saved.find("pageSaveProbe"), std::string::npos) << saved;
}

// Another page of the game stored more coins: the menu shows them once the file is read again.
TEST_F(PageHarnessTest, ReloadPrefsReadsWhatTheFileHoldsNow) {
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the reload reads it.
    std::ofstream(*options.prefs) << R"({"TotalCoins": 77})";
    harness.ReloadPrefs();
    session->Tick();
    EXPECT_EQ(session->services().prefs().GetInt("TotalCoins"), 77);
    EXPECT_EQ(nlohmann::json::parse(harness.Get("MenuController.totalSavedCoins")), nlohmann::json({{"value", "77"}}));
}

}  // namespace
}  // namespace app
