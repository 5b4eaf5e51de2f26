/*
 * Checks settings loaded from a base file with an optional user file merged over it, and settings
 * built in memory with Set. File tests write small JSON files into a temporary folder, load them,
 * and read values back by dotted path. Bad files and wrongly typed reads must throw LoadError,
 * whose text is searched for the file and place at fault, while a value that is simply absent
 * gives the caller's fallback.
 */
#include "engine/services/Settings.h"

#include "engine/data/LoadError.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;
using testing::WriteFile;

// Runs the action and hands back the text of the LoadError it throws. If nothing is thrown, the
// test is marked as failed but goes on with an empty string; an exception of another type is not
// caught here and fails the test by itself.
std::string LoadErrorMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const LoadError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no LoadError";
    return {};
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Returns the full path, so a test can pass the result straight to Settings::Load.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto file = dir / name;
        WriteFile(file, text);
        return file;
    }

    TempDir dir;
};

TEST_F(SettingsFileTest, UserFileMergesDeeplyOverTheBase) {
    const auto base = Write("base.json", R"({
        "ads": {"gameId": "1234567", "testMode": false, "card": {"seconds": 5, "skip": true}},
        "links": {"store": "https://store.example/game"},
        "order": [1, 2, 3]
    })");
    const auto user = Write("user.json", R"({
        "ads": {"testMode": true, "card": {"seconds": 2}},
        "order": [9],
        "extra": {"volume": 0.5}
    })");

    // Objects merge key by key at every depth: ads.card starts as seconds 5 and skip true, the
    // user file gives only seconds 2, and the result is seconds 2 with skip still true. Keys found
    // in just one file, such as links or extra, are kept.
    const Settings settings = Settings::Load(base, user);
    EXPECT_EQ(settings.GetString("ads.gameId"), "1234567");
    EXPECT_TRUE(settings.GetBool("ads.testMode"));
    EXPECT_EQ(settings.GetInt("ads.card.seconds"), 2);
    EXPECT_TRUE(settings.GetBool("ads.card.skip"));
    EXPECT_EQ(settings.GetString("links.store"), "https://store.example/game");
    EXPECT_EQ(*settings.Find("order"), nlohmann::json::array({9}));  // lists are replaced, not merged
    EXPECT_DOUBLE_EQ(settings.GetNumber("extra.volume"), 0.5);
}

TEST_F(SettingsFileTest, BaseAloneLoads) {
    const auto base = Write("base.json", R"({"links": {"store": "s"}})");
    EXPECT_EQ(Settings::Load(base).GetString("links.store"), "s");
}

TEST_F(SettingsFileTest, BadFilesNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        const char* base;
        const char* user;  // null: no user file written
        // Each part must occur somewhere in the message; their order is not checked.
        std::vector<std::string> expectedParts;
    };
    // The last two rows are valid JSON on both sides and fail only in the merge, since a user
    // value may not change the kind of a base value. Their messages must name both files and the
    // place, written with slashes as in /ads/gameId.
    const Case cases[] = {
        {"base not JSON", "{\"a\": ", nullptr, {"base.json", "not valid JSON"}},
        {"base not an object", "[1]", nullptr, {"base.json", "object"}},
        {"user not JSON", "{}", "{,}", {"user.json", "not valid JSON"}},
        {"user not an object", "{}", "\"text\"", {"user.json", "object"}},
        {"scalar over object", R"({"ads": {"gameId": "1"}})", R"({"ads": 5})", {"user.json", "/ads", "base.json"}},
        {"number over text",
         R"({"ads": {"gameId": "1"}})",
         R"({"ads": {"gameId": 1}})",
         {"user.json", "/ads/gameId", "base.json", "number", "string"}},
    };
    for (const Case& c : cases) {
        const auto base = Write("base.json", c.base);
        // A row without user text passes an empty path, which Load has to treat as having no user
        // file.
        const auto user = c.user ? Write("user.json", c.user) : std::filesystem::path{};
        const std::string message = LoadErrorMessage([&] { Settings::Load(base, user); });
        for (const std::string& part : c.expectedParts) {
            EXPECT_THAT(message, HasSubstr(part)) << c.what;
        }
    }
}

TEST_F(SettingsFileTest, MissingFilesNameTheFile) {
    // The base must exist and be valid here, so that the second load can fail only on the absent
    // user file.
    const auto base = Write("base.json", "{}");
    EXPECT_THAT(LoadErrorMessage([&] { Settings::Load(dir / "absent.json"); }), HasSubstr("absent.json"));
    EXPECT_THAT(LoadErrorMessage([&] { Settings::Load(base, dir / "absent-user.json"); }),
                HasSubstr("absent-user.json"));
}

TEST_F(SettingsFileTest, WrongTypeOnReadNamesThePathAndTheFile) {
    const auto base = Write("base.json", R"({"ads": {"gameId": 1234567, "seconds": 2.5, "big": 3000000000}})");
    const Settings settings = Settings::Load(base);

    // Numbers are not turned into text: 1234567 without quotes is refused by GetString, although
    // its digits would make a fine string.
    const std::string asText = LoadErrorMessage([&] { settings.GetString("ads.gameId"); });
    EXPECT_THAT(asText, HasSubstr("ads.gameId"));
    EXPECT_THAT(asText, HasSubstr("base.json"));
    // 2.5 is refused rather than cut down to 2.
    EXPECT_THAT(LoadErrorMessage([&] { settings.GetInt("ads.seconds"); }), HasSubstr("ads.seconds"));
    // 3000000000 is a whole number but lies above 2147483647, the largest 32-bit int, so it must
    // fail instead of wrapping round.
    EXPECT_THAT(LoadErrorMessage([&] { settings.GetInt("ads.big"); }), HasSubstr("ads.big"));
    EXPECT_THAT(LoadErrorMessage([&] { settings.GetBool("ads.gameId"); }), HasSubstr("ads.gameId"));
    EXPECT_THAT(LoadErrorMessage([&] { settings.GetNumber("ads"); }), HasSubstr("ads"));
    EXPECT_DOUBLE_EQ(settings.GetNumber("ads.gameId"), 1234567.0);  // an integer is a number
}

TEST(Settings, MissingValuesGiveTheFallback) {
    Settings settings;
    settings.Set("ads.gameId", "1");
    EXPECT_EQ(settings.GetString("ads.missing", "fallback"), "fallback");
    EXPECT_EQ(settings.GetInt("nothing.here", -4), -4);
    EXPECT_TRUE(settings.GetBool("nothing", true));
    EXPECT_DOUBLE_EQ(settings.GetNumber("nothing", 1.5), 1.5);
    // Walking through a text value finds nothing rather than failing.
    EXPECT_EQ(settings.Find("ads.gameId.deeper"), nullptr);
    // The getters follow Find: a path that goes on past a text value counts as missing and gives
    // the fallback, not a type error.
    EXPECT_EQ(settings.GetString("ads.gameId.deeper", "f"), "f");
}

TEST(Settings, SetBuildsThePathAndOverridesWhatWasThere) {
    Settings settings;
    settings.Set("a.b.c", 3);
    EXPECT_EQ(settings.GetInt("a.b.c"), 3);
    EXPECT_EQ(settings.Find("")->dump(), R"({"a":{"b":{"c":3}}})");

    // Writing text at a.b throws away the object that stood there, and c with it.
    settings.Set("a.b", "flat");
    EXPECT_EQ(settings.GetString("a.b"), "flat");
    settings.Set("a.b.d", true);  // an object now replaces the text
    EXPECT_TRUE(settings.GetBool("a.b.d"));
    // The old c must not come back: the object made for a.b.d starts empty and holds only d.
    EXPECT_EQ(settings.Find("a.b.c"), nullptr);
}

}  // namespace
}  // namespace engine
