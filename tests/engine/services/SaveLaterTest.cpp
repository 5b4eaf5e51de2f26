/*
 * Checks saves that the store hands to a background writer. Each case changes values, calls
 * SaveLater and then waits, closes the store or calls Save before it looks at the result. The file
 * is read through a second store, so the checks see the disk and not the first store's memory.
 */
#include "engine/services/PreferenceStore.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TempDir;
using testing::WriteFile;

class SaveLaterTest : public ::testing::Test {
protected:
    PreferenceStore Open() {
        return PreferenceStore(file, [this](const std::string& line) { warnings.push_back(line); });
    }
    // The default -1 stands for a key missing on disk; no case stores that number.
    int OnDisk(const char* key) {
        PreferenceStore reread(file);
        return reread.GetInt(key, -1);
    }

    TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    std::vector<std::string> warnings;
};

TEST_F(SaveLaterTest, TheWriterWritesTheLatestValuesOfSavesThatCameFasterThanTheDisk) {
    PreferenceStore store = Open();
    for (int coins = 1; coins <= 200; ++coins) {
        store.SetInt("Coins", coins);
        store.SaveLater();
    }
    // Without the wait the file could still hold an earlier count than 200.
    store.WaitForSaves();
    EXPECT_EQ(OnDisk("Coins"), 200);
    EXPECT_TRUE(store.UnsavedValues().empty());
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json", "prefs.json.lock")) << "no temporary left";
}

// The writer's buffers are passed round and reused: a key dropped between
// saves must not come back from an older snapshot.
TEST_F(SaveLaterTest, KeysDroppedBetweenSavesStayDroppedOnDisk) {
    PreferenceStore store = Open();
    // Round 100 is even, so the last change drops Lives; 99 is the value a stale buffer could
    // bring back.
    for (int round = 1; round <= 100; ++round) {
        store.SetInt("Coins", round);
        if (round % 2 == 1) {
            store.SetInt("Lives", round);
        } else {
            store.DeleteKey("Lives");
        }
        store.SaveLater();
    }
    store.WaitForSaves();
    EXPECT_EQ(OnDisk("Coins"), 100);
    EXPECT_EQ(OnDisk("Lives"), -1);
}

// A save asked for in play is kept even when the run ends right after it.
TEST_F(SaveLaterTest, ClosingTheStoreWritesWhatWasAskedFor) {
    {
        PreferenceStore store = Open();
        store.SetInt("Coins", 7);
        store.SaveLater();
    }
    EXPECT_EQ(OnDisk("Coins"), 7);
}

TEST_F(SaveLaterTest, AnOrderlySaveAfterSavesInPlayHasTheLastWord) {
    PreferenceStore store = Open();
    store.SetInt("Coins", 1);
    store.SaveLater();
    // This value is never given to SaveLater, so a queued write landing after Save would leave 1
    // on disk.
    store.SetInt("Coins", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(OnDisk("Coins"), 2);
}

TEST_F(SaveLaterTest, AFailedWriteIsLoggedWithWhatWasNotSavedAndTheOrderlySaveFailsToo) {
    file = dir / "plain" / "prefs.json";
    PreferenceStore store = Open();
    std::filesystem::remove_all(dir / "plain");  // the folder turns into a file during the run
    WriteFile(dir / "plain", "x");
    store.SetInt("Coins", 5);
    store.SaveLater();
    store.WaitForSaves();
    // Counted before Save, so it covers the background write alone.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("not saved: Coins=5"));
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.saveError().empty());
}

}  // namespace
}  // namespace engine
