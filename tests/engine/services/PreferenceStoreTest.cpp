/*
 * Checks a store of named integers kept in a JSON file: its values in memory, their way to disk
 * and back, files it cannot read whole, and the choice of the default path. The file cases work in
 * a temporary folder and gather the store's log lines in a vector, so they can check both the
 * bytes on disk and the number of warnings. A reload means opening a second store on the same
 * path, often while the first is still alive. The default path cases change environment variables
 * of the whole process and put them back afterwards.
 */
#include "engine/services/PreferenceError.h"
#include "engine/services/PreferenceStore.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(PreferenceStoreValues, UnsetKeysReadAsTheDefault) {
    PreferenceStore store;
    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetInt("Missing", 7), 7);
    // GetInt alone cannot tell an unset key from one that holds the default, so HasKey is asked as
    // well.
    EXPECT_FALSE(store.HasKey("Missing"));
}

TEST(PreferenceStoreValues, SetOverwritesAndDeleteForgets) {
    PreferenceStore store;
    store.SetInt("Coins", 5);
    store.SetInt("Coins", -3);
    // The fallback 99 differs from both values set, so reading -3 shows that the second SetInt won
    // and that no default was used.
    EXPECT_EQ(store.GetInt("Coins", 99), -3);
    EXPECT_TRUE(store.HasKey("Coins"));

    store.DeleteKey("Coins");
    // Deleting a key that was never set must pass quietly and, as the last check shows, leave no
    // entry behind.
    store.DeleteKey("NeverSet");
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetInt("Coins", 99), 99);
    EXPECT_THAT(store.all(), IsEmpty());
}

TEST(PreferenceStoreValues, InMemoryStoreSavesWithoutAFile) {
    PreferenceStore store;
    store.SetInt("Coins", 1);
    // Without a path Save still reports success, and the value no longer counts as unsaved.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.file().empty());
    EXPECT_THAT(store.UnsavedValues(), IsEmpty());
}

// Writes go through a temporary folder; warnings are collected, not printed.
class PreferenceFileTest : public ::testing::Test {
protected:
    // The log callback holds this, so a store opened here must not outlive the fixture. The path
    // is read at the call: a case that wants another one changes file first. Warnings of all
    // stores opened in one case pile up in the same vector.
    PreferenceStore Open(std::vector<PreferenceRule> rules = {}) {
        return PreferenceStore(
            file, [this](const std::string& line) { warnings.push_back(line); }, std::move(rules));
    }

    // Must stay above file, whose initial value is built from it.
    TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    std::vector<std::string> warnings;
};

TEST_F(PreferenceFileTest, MissingFileIsAnEmptyStoreAndIsNotCreatedByOpening) {
    const PreferenceStore store = Open();
    EXPECT_THAT(store.all(), IsEmpty());
    EXPECT_THAT(warnings, IsEmpty());
    // Opening makes the lock file but not the preference file, which appears with the first save.
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json.lock"));
}

TEST_F(PreferenceFileTest, SavedValuesReloadExactly) {
    PreferenceStore store = Open();
    store.SetInt("Zero", 0);
    // The two ends of the int range must be written and then accepted on reading, without a
    // warning, so a range check that is off by one shows up here.
    store.SetInt("Lowest", INT_MIN);
    store.SetInt("Highest", INT_MAX);
    store.SetInt("Negative", -42);
    ASSERT_TRUE(store.Save());

    const PreferenceStore reloaded = Open();
    EXPECT_EQ(reloaded.all(), store.all());
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(PreferenceFileTest, FileIsOnePrettyObjectWithSortedKeys) {
    PreferenceStore store = Open();
    // Set in the order b, a, so the sorted order in the file cannot come from the order of the
    // calls.
    store.SetInt("b", 2);
    store.SetInt("a", -1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(file), "{\n  \"a\": -1,\n  \"b\": 2\n}\n");
}

TEST_F(PreferenceFileTest, HandEditedFileIsRead) {
    // The spacing and line break differ from what Save writes, so reading must not depend on the
    // store's own layout.
    WriteFile(file, "{ \"Coins\" : 12,\n\"Low\": -2147483648, \"High\": 2147483647 }");
    const PreferenceStore store = Open();
    EXPECT_EQ(store.GetInt("Coins"), 12);
    EXPECT_EQ(store.GetInt("Low"), INT_MIN);
    EXPECT_EQ(store.GetInt("High"), INT_MAX);
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(PreferenceFileTest, SaveCreatesMissingFolders) {
    // Changed before Open, which hands the store the path as it is at that moment. Neither a nor b
    // exists yet.
    file = dir / "a" / "b" / "prefs.json";
    PreferenceStore store = Open();
    store.SetInt("Coins", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Open().GetInt("Coins"), 3);
}

TEST_F(PreferenceFileTest, SaveLeavesOnlyTheTargetFile) {
    PreferenceStore store = Open();
    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());
    // The first save creates the file and the second replaces an existing one; both must clear
    // away their temporary file.
    store.SetInt("Coins", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json", "prefs.json.lock"));
}

// A second name for the old file keeps the old bytes only if the save put a
// new file in place instead of rewriting the old one.
TEST_F(PreferenceFileTest, SaveReplacesTheFileInsteadOfRewritingIt) {
    PreferenceStore store = Open();
    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());
    const std::string before = ReadFile(file);
    std::filesystem::create_hard_link(file, dir / "old-name");

    store.SetInt("Coins", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(dir / "old-name"), before);
    EXPECT_EQ(Open().GetInt("Coins"), 2);
}

TEST_F(PreferenceFileTest, FailedReplaceReportsAndLeavesNoTemporaryFile) {
    PreferenceStore store = Open();
    store.SetInt("Coins", 1);
    // Made after Open, so only the save meets the folder. The inner folder keeps it from being
    // empty, and the last check shows that the failed save did not clear it away.
    std::filesystem::create_directories(file / "occupied");  // a folder where the file should be

    EXPECT_FALSE(store.Save());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(file.string()));
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json", "prefs.json.lock"));
    EXPECT_TRUE(std::filesystem::is_directory(file / "occupied"));
}

// A folder that cannot take the file is refused at the start; one that stops
// taking it during the run fails the save.
TEST_F(PreferenceFileTest, SaveWhereTheFolderBecameAFileFails) {
    file = dir / "plain" / "prefs.json";
    PreferenceStore store = Open();
    // The folder has to go before the plain file can take its name. Opening comes first because it
    // would already fail with a file in the folder's place.
    std::filesystem::remove_all(dir / "plain");
    WriteFile(dir / "plain", "x");
    store.SetInt("Coins", 1);

    EXPECT_FALSE(store.Save());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(file.string()));
    EXPECT_EQ(ReadFile(dir / "plain"), "x");
}

TEST_F(PreferenceFileTest, SaveIntoReadOnlyFolderKeepsTheOldFile) {
    // Root is not held back by permission bits, so the save would succeed and the case would fail
    // for no good reason.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    PreferenceStore store = Open();
    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());
    const std::string before = ReadFile(file);
    // Without the write bit no entry can be made or renamed in the folder, but names can still be
    // listed and files read. The bits do not protect prefs.json itself, so the unchanged bytes
    // below also speak against a fallback that writes into the old file.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    store.SetInt("Coins", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json", "prefs.json.lock"));
    EXPECT_EQ(warnings.size(), 1u);
}

// A file not read whole is moved aside; the keys it could read are kept.
struct UnusableFile {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters and digits.
    const char* name;
    const char* text;
    // Compared with everything the store holds after opening, so a key too many fails as well as
    // one missing.
    PreferenceStore::Values kept;
    std::vector<std::string> unreadable;  // named in the warning
};

// WithParamInterface adds only the row; TestWithParam would bring in a second ::testing::Test
// beside the one the file fixture already has.
class UnusablePreferenceFileTest : public PreferenceFileTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusablePreferenceFileTest, IsMovedAsideWithOneWarningAndNeverOverwritten) {
    const std::string text = GetParam().text;
    WriteFile(file, text);

    PreferenceStore store = Open();
    EXPECT_EQ(store.all(), GetParam().kept);
    ASSERT_EQ(warnings.size(), 1u);

    const std::vector<std::string> entries = TempDir::List(dir.path());
    // Only the moved file and the lock are left; prefs.json is free again until the next save. The
    // indexes below count on the list being sorted and on the moved file's name sorting before
    // prefs.json.lock.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], "prefs.json.lock");
    const std::filesystem::path aside = dir / entries[0];
    EXPECT_THAT(entries[0], HasSubstr("prefs.json."));
    EXPECT_THAT(warnings[0], HasSubstr("'" + file.string() + "'"));
    EXPECT_THAT(warnings[0], HasSubstr("'" + aside.string() + "'"));
    for (const std::string& key : GetParam().unreadable) EXPECT_THAT(warnings[0], HasSubstr("'" + key + "'"));
    EXPECT_EQ(ReadFile(aside), text);

    store.SetInt("Coins", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(aside), text);
    const PreferenceStore reloaded = Open();
    EXPECT_EQ(reloaded.GetInt("Coins"), 4);
    for (const auto& [key, value] : GetParam().kept) {
        // Coins was just set to 4, so a row that kept an older Coins could not match here.
        if (key != "Coins") {
            EXPECT_EQ(reloaded.GetInt(key), value) << key;
        }
    }
}

// The first five texts are not a JSON object, so nothing is kept and no key is named. Then come
// objects with one value that is not an int: 3.0 is refused although it is whole, 2147483648 is
// INT_MAX + 1 and -2147483649 is INT_MIN - 1. 18446744073709551615 is 2^64 - 1, which would turn
// into -1 if it were read as a signed 64-bit number before the range check. The last two rows mix
// good and bad keys.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusablePreferenceFileTest,
    ::testing::Values(UnusableFile{"Empty", "", {}, {}}, UnusableFile{"Truncated", "{\"Coins\": 3", {}, {}},
                      UnusableFile{"NotJson", "Coins=3", {}, {}}, UnusableFile{"Array", "[1, 2]", {}, {}},
                      UnusableFile{"Number", "3", {}, {}}, UnusableFile{"Fraction", "{\"Coins\": 1.5}", {}, {"Coins"}},
                      UnusableFile{"WholeFloat", "{\"Coins\": 3.0}", {}, {"Coins"}},
                      UnusableFile{"Text", "{\"Coins\": \"3\"}", {}, {"Coins"}},
                      UnusableFile{"Bool", "{\"Coins\": true}", {}, {"Coins"}},
                      UnusableFile{"Null", "{\"Coins\": null}", {}, {"Coins"}},
                      UnusableFile{"Nested", "{\"Coins\": {\"v\": 1}}", {}, {"Coins"}},
                      UnusableFile{"AboveInt", "{\"Coins\": 2147483648}", {}, {"Coins"}},
                      UnusableFile{"BelowInt", "{\"Coins\": -2147483649}", {}, {"Coins"}},
                      UnusableFile{"AboveInt64", "{\"Coins\": 18446744073709551615}", {}, {"Coins"}},
                      UnusableFile{
                          "OneBadAmongGood", "{\"A\": 1, \"B\": \"x\", \"C\": 3}", {{"A", 1}, {"C", 3}}, {"B"}},
                      UnusableFile{"ProgressBesideTwoBad",
                                   "{\"TotalCoins\": 5000, \"Ratio\": 1.5, \"TotalDiamonds\": 40, \"Five\": 5.0}",
                                   {{"TotalCoins", 5000}, {"TotalDiamonds", 40}},
                                   {"Ratio", "Five"}}),
    [](const ::testing::TestParamInfo<UnusableFile>& row) { return std::string(row.param.name); });

// A hand edit the game would never save reads as the key's first start; the
// file stays where it is and the next save mends it.
TEST_F(PreferenceFileTest, ValueOutsideItsRuleReadsAsItsFirstStartNamedOnce) {
    // The numbers are lowest, highest, step and first start. For Magazine, 125 is 50 + 3 * 25 and
    // is kept, 60 lies in the range but off the step, and 175 is on the step but above 150; both
    // read as 0. A stored 0 is below 50 yet accepted, being the first start. Coins, with a name
    // only, refuses -5 and takes INT_MAX.
    const std::vector<PreferenceRule> rules = {{"Bird", 0, 1}, {"Magazine", 50, 150, 25, 0}, {"Coins"}};
    struct Case {
        const char* key;
        int stored;
        int read;
    };
    const Case cases[] = {
        {"Bird", 2, 0},
        {"Bird", -1, 0},
        {"Bird", 1, 1},
        {"Magazine", -1, 0},
        {"Magazine", 60, 0},
        {"Magazine", 175, 0},
        {"Magazine", 0, 0},
        {"Magazine", 125, 125},
        {"Magazine", 150, 150},
        {"Coins", -5, 0},
        {"Coins", INT_MAX, INT_MAX},
        {"NoRule", -7, -7},
    };
    for (const Case& c : cases) {
        const std::string text = "{\"" + std::string(c.key) + "\": " + std::to_string(c.stored) + ", \"Kept\": 3}";
        WriteFile(file, text);
        // The vector belongs to the fixture and would still hold the warnings of earlier rows.
        warnings.clear();
        const PreferenceStore store = Open(rules);
        EXPECT_EQ(store.GetInt(c.key), c.read) << text;
        EXPECT_EQ(store.GetInt("Kept"), 3) << text;
        // A value that reads as stored must give no warning: Magazine 0 stays 0 silently, while 60
        // becomes 0 and is named.
        const bool mended = c.read != c.stored;
        ASSERT_EQ(warnings.size(), mended ? 1u : 0u) << text;
        if (mended) {
            EXPECT_THAT(warnings[0], HasSubstr("'" + std::string(c.key) + "' = " + std::to_string(c.stored)));
            EXPECT_THAT(warnings[0], HasSubstr("'" + file.string() + "'"));
            // The replaced value waits for the next save, since the disk still has the old one: a
            // stored Magazine of 60 is listed as Magazine=0. Kept was read as it stands and is not
            // listed.
            EXPECT_THAT(store.UnsavedValues(), ElementsAre(std::string(c.key) + "=" + std::to_string(c.read)));
        }
        EXPECT_EQ(ReadFile(file), text) << "the file is not moved aside";
    }
}

TEST_F(PreferenceFileTest, UnreadableValueOfARuledKeyReadsAsItsFirstStart) {
    WriteFile(file, "{\"Lives\": 2.5, \"Coins\": 8}");
    // Lives cannot be read as an int and takes its first start, 3. Unsaved has a rule but no entry
    // in the file, so it must not appear among the values.
    const PreferenceStore store = Open({{"Lives", 1, 9, 1, 3}, {"Unsaved", 1, 9, 1, 4}});
    EXPECT_EQ(store.all(), (PreferenceStore::Values{{"Coins", 8}, {"Lives", 3}}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("'Lives'"));
}

TEST_F(PreferenceFileTest, RepeatedCorruptionKeepsEveryMovedFile) {
    WriteFile(file, "first");
    // The store is destroyed at once; only what opening does to the folder matters here.
    Open();
    WriteFile(file, "second");
    Open();

    const std::vector<std::string> entries = TempDir::List(dir.path());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], "prefs.json.lock");
    std::vector<std::string> contents{ReadFile(dir / entries[0]), ReadFile(dir / entries[1])};
    // The names of the moved files need not sort in the order they were moved, so the contents are
    // compared sorted.
    std::sort(contents.begin(), contents.end());
    EXPECT_THAT(contents, ElementsAre("first", "second"));
    EXPECT_EQ(warnings.size(), 2u);
}

// Environment variables changed by a case are restored after it.
class PreferenceDefaultPathTest : public ::testing::Test {
protected:
    // An unset variable is kept as nullopt, apart from one set to empty, so it can be unset again.
    // The text is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            Put(name, value);
        }
    }
    // The last argument of setenv makes it overwrite; with 0 a value from an earlier row would
    // stay in place.
    static void Put(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PreferenceDefaultPathTest, FollowsTheDataHomeRules) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all lead to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data", "/home/p", "/data/game/prefs.json"},
        {std::nullopt, "/home/p", "/home/p/.local/share/game/prefs.json"},
        {"", "/home/p", "/home/p/.local/share/game/prefs.json"},
        {"relative/dir", "/home/p", "/home/p/.local/share/game/prefs.json"},
    };
    for (const Case& c : cases) {
        Put("XDG_DATA_HOME", c.dataHome);
        Put("HOME", c.home);
        EXPECT_EQ(PreferenceStore::DefaultPath("game"), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << c.dataHome.value_or("<unset>");
    }
}

// Without either the file would land in whatever folder the run started in.
TEST_F(PreferenceDefaultPathTest, WithoutHomeOrDataHomeThereIsNoPlaceAndTheRunIsToldWhatToGive) {
    // None of these is an absolute path, and with HOME unset as well there is nothing to fall back
    // on.
    const std::optional<std::string> dataHomes[] = {std::nullopt, "", "relative/dir"};
    for (const std::optional<std::string>& dataHome : dataHomes) {
        Put("XDG_DATA_HOME", dataHome);
        Put("HOME", std::nullopt);
        try {
            const std::filesystem::path path = PreferenceStore::DefaultPath("game");
            // Reached only if no exception came, so a path given here fails the case instead of
            // passing unnoticed.
            ADD_FAILURE() << "gave " << path;
        } catch (const PreferenceError& e) {
            EXPECT_THAT(e.what(), HasSubstr("--prefs"));
            EXPECT_THAT(e.what(), HasSubstr("XDG_DATA_HOME"));
        }
    }
}

}  // namespace
}  // namespace engine
