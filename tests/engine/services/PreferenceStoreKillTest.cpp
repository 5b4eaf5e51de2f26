#include "engine/services/PreferenceStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;

constexpr int kKeys = 8;

std::string KeyName(int index) { return "Value" + std::to_string(index); }

// How the child saves: at once (Save), or handed to the writer thread
// (SaveLater) and confirmed each time it has waited for the writer.
enum class Saving { Now, Later };
constexpr int kLaterConfirmEvery = 16;

bool SaveState(PreferenceStore& store, Saving saving, int state) {
    if (saving == Saving::Now) return store.Save();
    store.SaveLater();
    if (state % kLaterConfirmEvery != 0) return false;
    store.WaitForSaves();
    return store.saveError().empty();
}

// In a child: saves states 1, 2, 3... (every key holds the state's number)
// as fast as it can, writing each number to `confirmed` once its save is done.
[[noreturn]] void SaveForever(const fs::path& file, int confirmed, Saving saving) {
    try {
        PreferenceStore store(file, [](const std::string&) {});
        for (int state = store.GetInt(KeyName(0)) + 1;; ++state) {
            for (int key = 0; key < kKeys; ++key) store.SetInt(KeyName(key), state);
            if (SaveState(store, saving, state) && ::write(confirmed, &state, sizeof state) != sizeof state) {
                std::_Exit(4);
            }
        }
    } catch (...) {
        std::_Exit(3);
    }
}

int LastConfirmed(int confirmed, int before) {
    int state = before;
    int read = 0;
    while (::read(confirmed, &read, sizeof read) == sizeof read) state = read;
    return state;
}

struct Leftovers {
    int temporaries = 0;
    int others = 0;
};

Leftovers CountLeftovers(const fs::path& folder) {
    Leftovers found;
    for (const std::string& name : TempDir::List(folder)) {
        if (name.starts_with("prefs.json.tmp-")) {
            ++found.temporaries;
        } else if (name != "prefs.json" && name != "prefs.json.lock") {
            ++found.others;
        }
    }
    return found;
}

// The file holds one whole state: every key the same number. Gives it, 0 for none.
int WholeState(const fs::path& file) {
    if (!fs::exists(file)) return 0;
    const auto document = nlohmann::json::parse(ReadFile(file), nullptr, false);
    if (!document.is_object() || document.size() != kKeys) return -1;
    const int state = document.value(KeyName(0), -1);
    for (int key = 1; key < kKeys; ++key) {
        if (document.value(KeyName(key), -2) != state) return -1;
    }
    return state;
}

// Kills a saving process at random moments; after each kill the file is the
// last confirmed state or one asked for after it, and at most the one
// temporary file of the killed save is left, which the next run removes.
void KillWhileSaving(int kills, Saving saving) {
    const int unconfirmed = saving == Saving::Now ? 1 : kLaterConfirmEvery;
    TempDir dir;
    const fs::path file = dir / "prefs.json";
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> microseconds(0, 15000);
    int confirmed = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t saver = ::fork();
        if (saver == 0) {
            ::close(pipeEnds[0]);
            SaveForever(file, pipeEnds[1], saving);
        }
        ::close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, exit " << WEXITSTATUS(status);
        const int before = confirmed;
        confirmed = LastConfirmed(pipeEnds[0], before);
        ::close(pipeEnds[0]);

        const int onDisk = WholeState(file);
        const std::string context = "kill " + std::to_string(kill) + ", seed " + std::to_string(seed);
        ASSERT_NE(onDisk, -1) << "not a whole state, " << context;
        ASSERT_GE(onDisk, confirmed) << "a confirmed save was lost, " << context;
        ASSERT_LE(onDisk, confirmed + unconfirmed) << "a state never saved, " << context;
        const Leftovers left = CountLeftovers(dir.path());
        ASSERT_LE(left.temporaries, 1) << context;
        ASSERT_EQ(left.others, 0) << context;
        confirmed = onDisk;
    }
    PreferenceStore{file, [](const std::string&) {}};
    EXPECT_EQ(CountLeftovers(dir.path()).temporaries, 0);
}

TEST(PreferenceStoreKill, KilledSavesLeaveAWholeFileAndNoPileOfTemporaries) { KillWhileSaving(20, Saving::Now); }

TEST(PreferenceStoreKill, KilledSavesInPlayLeaveAWholeFileAndNoPileOfTemporaries) {
    KillWhileSaving(20, Saving::Later);
}

// `make soak` runs it (SKYQUILL_SOAK=1).
TEST(PreferenceStoreKillSoak, TwoHundredKilledSaves) {
    if (!std::getenv("SKYQUILL_SOAK")) GTEST_SKIP() << "a soak: set SKYQUILL_SOAK=1";
    KillWhileSaving(200, Saving::Now);
    KillWhileSaving(200, Saving::Later);
}

}  // namespace
}  // namespace engine
