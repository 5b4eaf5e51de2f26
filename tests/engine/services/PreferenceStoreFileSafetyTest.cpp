/*
 * Exercises PreferenceStore against real files in temporary folders: odd file types, links, locks,
 * places that cannot be written, and failed saves. Opening either gives a store or throws a
 * PreferenceError, whose text the tests check, while milder troubles arrive as warning lines. A
 * lock beside the resolved file keeps other processes out as long as a store lives, so those tests
 * fork a child to play the second run. Directory listings taken afterwards show that no stray file
 * was made and nothing of the player's was lost.
 */
#include "engine/services/PreferenceError.h"
#include "engine/services/PreferenceStore.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadFile;
using testing::TempDir;
using ::testing::UnorderedElementsAre;
using testing::WriteFile;

// Opens stores on paths inside a fresh folder and gathers their warnings in one list, in order,
// across every store a test opens.
class PreferenceSafetyTest : public ::testing::Test {
protected:
    PreferenceStore Open(const fs::path& path) {
        return PreferenceStore(path, [this](const std::string& line) { warnings.push_back(line); });
    }
    // Gives the refusal's text, or "opened" if there was none, so a missing refusal shows up as a
    // failed text match. The store is a temporary and is closed again at once. Exceptions of other
    // types pass through.
    std::string OpeningError(const fs::path& path) {
        try {
            Open(path);
        } catch (const PreferenceError& e) {
            return e.what();
        }
        return "opened";
    }

    TempDir dir;
    // Built from dir, so it must stay declared after it. The file itself does not exist until a
    // test makes it.
    fs::path file = dir / "prefs.json";
    std::vector<std::string> warnings;
};

// Runs `body` in a child process (so it holds locks of its own) and gives
// its exit code.
int InChildProcess(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Stays 99 if the body throws, which keeps an exception apart from the codes the body
        // returns.
        int code = 99;
        try {
            code = body();
        } catch (...) {}
        // Leaves without unwinding the stack or running exit handlers. The child holds copies of
        // the parent's fixture and test runner, and their destructors could delete the folder the
        // parent still uses.
        std::_Exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that was ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// These travel as exit codes from the child, so they must stay small and differ from 99 and -1.
constexpr int kOpened = 0;
constexpr int kRefusedInUse = 1;
constexpr int kRefusedOtherwise = 2;

// Opens and closes a store within the call and sorts the outcome into the codes above. A refusal
// over the lock is told from the rest by the words "in use" in its message, so changing that
// wording breaks the lock tests.
int TryOpening(const fs::path& path) {
    try {
        PreferenceStore store(path, [](const std::string&) {});
        return kOpened;
    } catch (const PreferenceError& e) {
        return std::string(e.what()).find("in use") != std::string::npos ? kRefusedInUse : kRefusedOtherwise;
    }
}

// ---- Only a regular file is read, moved aside or replaced.

TEST_F(PreferenceSafetyTest, FifoAndFolderAreRefusedNamingThePathAndLeftAlone) {
    // Opening a FIFO for reading normally waits for a writer, so the file's type has to be found
    // out without such an open, or the test would hang. The listing shows that not even a lock
    // file was made.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_THAT(OpeningError(file), HasSubstr("'" + file.string() + "' is a FIFO"));
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json"));
    EXPECT_TRUE(fs::is_fifo(file));

    fs::remove(file);
    fs::create_directory(file);
    EXPECT_THAT(OpeningError(file), HasSubstr("'" + file.string() + "' is a folder"));
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json"));
    EXPECT_TRUE(fs::is_directory(file));
}

// The null device through a link: nothing may be made or renamed beside it.
TEST_F(PreferenceSafetyTest, CharacterDeviceBehindALinkIsRefusedAndNothingIsMadeBesideIt) {
    fs::create_symlink("/dev/null", file);
    const std::string message = OpeningError(file);
    EXPECT_THAT(message, HasSubstr("'" + file.string() + "'"));
    EXPECT_THAT(message, HasSubstr("character device"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // The link resolves to /dev/null, so a lock made before the type check would appear in /dev.
    EXPECT_FALSE(fs::exists("/dev/null.lock"));
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json"));
}

// The path was free when the store opened, so the type must be checked again at each save. A
// failed save returns false instead of throwing and leaves no temporary file behind; only the lock
// remains.
TEST_F(PreferenceSafetyTest, SaveRefusesToReplaceWhatBecameAFifo) {
    PreferenceStore store = Open(file);
    store.SetInt("Coins", 1);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::is_fifo(file));
    EXPECT_THAT(store.saveError(), HasSubstr("FIFO"));
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json", "prefs.json.lock"));
}

TEST_F(PreferenceSafetyTest, OversizedFileIsMovedAsideUnread) {
    // Pads the object with 2 << 20 = 2097152 spaces. It is still valid JSON, so size alone is the
    // reason for moving it aside, and the missing key shows that its content was not used.
    WriteFile(file, "{\"Coins\": 1" + std::string(2 << 20, ' ') + "}");
    const PreferenceStore store = Open(file);
    EXPECT_FALSE(store.HasKey("Coins"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("larger than"));
    EXPECT_FALSE(fs::exists(file));
}

// ---- A link is followed to its target; saves happen in the target's folder.

TEST_F(PreferenceSafetyTest, SavesThroughALinkToItsTargetInTheTargetsFolder) {
    struct Case {
        const char* name;
        bool relativeLink;
        bool targetExists;
    };
    // The dangling link points to a file that does not exist yet: the store starts empty, reads 0
    // for Coins, and the first save creates the target.
    for (const Case& c :
         {Case{"absolute", false, true}, Case{"relative", true, true}, Case{"dangling", false, false}}) {
        TempDir linkDir;
        TempDir targetDir;
        const fs::path target = targetDir / "real.json";
        if (c.targetExists) WriteFile(target, "{\"Coins\": 5}");
        const fs::path link = linkDir / "prefs.json";
        // A relative link is resolved from the folder that holds it, so the path is computed from
        // linkDir and not from the working directory.
        fs::create_symlink(c.relativeLink ? fs::relative(target, linkDir.path()) : target, link);

        PreferenceStore store = Open(link);
        EXPECT_EQ(store.GetInt("Coins"), c.targetExists ? 5 : 0) << c.name;
        store.SetInt("Coins", 9);
        ASSERT_TRUE(store.Save()) << c.name;
        // A second save checks that the first left the link in place. Had the link been replaced
        // by a file, this value would never reach the target.
        store.SetInt("Coins", 10);
        ASSERT_TRUE(store.Save()) << c.name;

        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        EXPECT_THAT(ReadFile(target), HasSubstr("\"Coins\": 10")) << c.name;
        EXPECT_THAT(TempDir::List(linkDir.path()), ElementsAre("prefs.json")) << c.name;
        EXPECT_THAT(TempDir::List(targetDir.path()), ElementsAre("real.json", "real.json.lock")) << c.name;
    }
}

TEST_F(PreferenceSafetyTest, CorruptTargetIsMovedAsideInItsOwnFolder) {
    TempDir targetDir;
    WriteFile(targetDir / "real.json", "not json");
    fs::create_symlink(targetDir / "real.json", file);
    // The store is dropped at once; moving the file aside happens while opening, not on a later
    // save.
    Open(file);
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("prefs.json"));
    const std::vector<std::string> there = TempDir::List(targetDir.path());
    ASSERT_EQ(there.size(), 2u);
    // The listing is in name order, so "real.json.corrupt-" comes before "real.json.lock".
    EXPECT_THAT(there[0], HasSubstr("real.json.corrupt-"));
    EXPECT_EQ(ReadFile(targetDir / there[0]), "not json");
}

// Two links point at each other, so following them never reaches a file and has to end in an
// error.
TEST_F(PreferenceSafetyTest, LinkLoopIsRefused) {
    fs::create_symlink(dir / "other.json", file);
    fs::create_symlink(file, dir / "other.json");
    EXPECT_THAT(OpeningError(file), HasSubstr("too many symbolic links"));
}

// ---- One run per file: the lock beside the resolved file.

TEST_F(PreferenceSafetyTest, SecondProcessIsRefusedWhileAStoreLivesAndAdmittedAfter) {
    {
        // The store lives exactly as long as this block. The children inside it must be refused,
        // and the one after it admitted, without the lock file being deleted.
        PreferenceStore store = Open(file);
        EXPECT_EQ(InChildProcess([this] { return TryOpening(file); }), kRefusedInUse);
        fs::path link = dir / "link.json";
        fs::create_symlink(file, link);
        // The lock belongs to the resolved file, so another name for the same file gives no second
        // way in.
        EXPECT_EQ(InChildProcess([link] { return TryOpening(link); }), kRefusedInUse) << "through a link";
        // Stores of one process share the lock.
        EXPECT_NO_THROW(Open(file));
    }
    EXPECT_EQ(InChildProcess([this] { return TryOpening(file); }), kOpened);
}

// A lock is held on the file itself, not on its name. If a save replaced the lock file, a second
// process could lock the new one while this store still held the old, so the inode number must
// stay the same.
TEST_F(PreferenceSafetyTest, LockFileIsNeverReplacedBySaves) {
    PreferenceStore store = Open(file);
    const fs::path lock = dir / "prefs.json.lock";
    struct stat before {};
    ASSERT_EQ(::stat(lock.c_str(), &before), 0);
    for (int i = 0; i < 3; ++i) {
        store.SetInt("Coins", i);
        ASSERT_TRUE(store.Save());
    }
    struct stat after {};
    ASSERT_EQ(::stat(lock.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(InChildProcess([this] { return TryOpening(file); }), kRefusedInUse);
}

TEST_F(PreferenceSafetyTest, LockFileThatIsNotARegularFileIsRefused) {
    // A folder under the lock's name stops the store from opening, even though the preference
    // file's own path is free.
    fs::create_directory(dir / "prefs.json.lock");
    EXPECT_THAT(OpeningError(file), HasSubstr("prefs.json.lock"));
}

// Only this file's name followed by ".tmp-" and digits counts as a leftover, so "tmp-1234" and
// "tmp-7" go. A suffix of "x1", a missing number or another file's prefix keeps a file in place.
TEST_F(PreferenceSafetyTest, TakingTheLockRemovesStaleTemporariesOfItsOwnNamingOnly) {
    WriteFile(file, "{\"Coins\": 2}");
    for (const char* name :
         {"prefs.json.tmp-1234", "prefs.json.tmp-7", "prefs.json.tmp-x1", "other.json.tmp-5", "prefs.json.tmp-"}) {
        WriteFile(dir / name, "{");
    }
    const PreferenceStore store = Open(file);
    EXPECT_EQ(store.GetInt("Coins"), 2);
    EXPECT_THAT(TempDir::List(dir.path()), ElementsAre("other.json.tmp-5", "prefs.json", "prefs.json.lock",
                                                       "prefs.json.tmp-", "prefs.json.tmp-x1"));
}

// ---- A place where progress would be lost is refused at the start, and left as it was.

// Binds a Unix socket at `path`, which no open() can open as a file.
void PlaceSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The length must be strictly smaller, which leaves a zero from the cleared struct at the end
    // of the path.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding creates the socket's entry in the folder, and it stays there after the descriptor is
    // closed.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// One row of the refusal test: how to set up the folder, which words the error must contain, and
// whether the refusal depends on permissions that root bypasses.
struct RefusedPlace {
    const char* name;
    // Prepares the folder; gives the preference file.
    std::function<fs::path(const TempDir&)> prepare;
    std::vector<std::string> said;  // besides the file's name
    bool rootWritesAnyway = false;
};

// A name the lock and a save's temporary file fit but the aside name does not.
fs::path NameWithNoRoomAside(const TempDir& dir) { return dir / (std::string(231, 'p') + ".json"); }

// The long names work against the usual limit of 255 bytes. With 231 + 5 = 236 characters there is
// room for ".lock" (241) but not for the longer aside name. With 245 + 5 = 250, ".lock" just fits
// at 255, while ".tmp-" and a number do not, so opening has to find out that a later save would
// fail.
const RefusedPlace kRefusedPlaces[] = {
    {"BadKeyThatCannotBeMovedAside",
     [](const TempDir& dir) {
         WriteFile(NameWithNoRoomAside(dir), R"({"TotalCoins": 5000, "TotalDiamonds": 40, "Bad": 1.5})");
         return NameWithNoRoomAside(dir);
     },
     {"'Bad'", "cannot be moved aside", "File name too long", "nothing was changed"}},
    {"NotJsonThatCannotBeMovedAside",
     [](const TempDir& dir) {
         WriteFile(NameWithNoRoomAside(dir), "TotalCoins=5000");
         return NameWithNoRoomAside(dir);
     },
     {"is not valid JSON", "cannot be moved aside", "File name too long"}},
    {"LockIsASocket",
     [](const TempDir& dir) {
         PlaceSocket(dir / "p.json.lock");
         return dir / "p.json";
     },
     {"the lock file", "p.json.lock", "cannot be opened"}},
    {"FolderIsAFile",
     [](const TempDir& dir) {
         WriteFile(dir / "plain", "x");
         return dir / "plain" / "p.json";
     },
     {"the lock file", "cannot be opened", "Not a directory"}},
    {"NoRoomForTheTemporaryName",
     [](const TempDir& dir) { return dir / (std::string(245, 'q') + ".json"); },
     {"could not be saved", "File name too long"}},
    {"ReadOnlyFolder",
     [](const TempDir& dir) {
         WriteFile(dir / "p.json", R"({"TotalCoins": 5})");
         // Made before the folder turns read-only, so that the lock can be opened and the refusal
         // comes from trying to save.
         WriteFile(dir / "p.json.lock", "");
         // Files can still be listed and opened, but none can be created or renamed.
         fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "p.json";
     },
     {"could not be saved", "Permission denied"},
     true},
    {"LockThatCannotBeRead",
     [](const TempDir& dir) {
         WriteFile(dir / "p.json.lock", "");
         fs::permissions(dir / "p.json.lock", fs::perms::none);
         return dir / "p.json";
     },
     {"the lock file", "cannot be opened", "Permission denied"},
     true},
};

class RefusedPlaceTest : public PreferenceSafetyTest, public ::testing::WithParamInterface<RefusedPlace> {};

// Compares the folder's listing and the file's text from before and after the refused opening. No
// warning may appear either, because the error alone tells the whole story.
TEST_P(RefusedPlaceTest, IsRefusedNamingTheFileAndWhyAndNothingOfThePlayersChanges) {
    if (GetParam().rootWritesAnyway && ::geteuid() == 0) GTEST_SKIP() << "root opens and writes anything";
    const fs::path place = GetParam().prepare(dir);
    const std::vector<std::string> before = TempDir::List(dir.path());
    const std::string text = fs::exists(place) ? ReadFile(place) : "";

    const std::string error = OpeningError(place);
    EXPECT_THAT(error, HasSubstr(place.filename().string()));
    for (const std::string& words : GetParam().said) EXPECT_THAT(error, HasSubstr(words));
    EXPECT_THAT(warnings, ::testing::IsEmpty());

    std::vector<std::string> after = TempDir::List(dir.path());
    std::erase(after, place.filename().string() + ".lock");  // a lock file is harmless and never removed
    std::vector<std::string> expected = before;
    // Taken from both lists, since some cases set up a lock themselves while in others the opening
    // makes it.
    std::erase(expected, place.filename().string() + ".lock");
    EXPECT_EQ(after, expected);
    if (!text.empty()) {
        EXPECT_EQ(ReadFile(place), text);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, RefusedPlaceTest, ::testing::ValuesIn(kRefusedPlaces),
                         [](const ::testing::TestParamInfo<RefusedPlace>& row) { return std::string(row.param.name); });

// ---- Hand edits and failed saves.

TEST_F(PreferenceSafetyTest, RepeatedKeyKeepsItsLastValueAndWarnsNamingIt) {
    // Coins appears as 1 and then 40, and the later value wins. Just one warning comes, naming
    // Coins alone.
    WriteFile(file, "{\"Coins\": 1, \"Level\": 2, \"Coins\": 40, \"Nested\": 3}");
    const PreferenceStore store = Open(file);
    EXPECT_EQ(store.GetInt("Coins"), 40);
    EXPECT_EQ(store.GetInt("Level"), 2);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("'Coins'"));
    EXPECT_THAT(warnings[0], HasSubstr(file.string()));
    EXPECT_TRUE(fs::exists(file)) << "a repeated key is no reason to move progress aside";
}

TEST_F(PreferenceSafetyTest, FailedSaveTellsWhatWasNotSaved) {
    WriteFile(file, "{\"Kept\": 1, \"Changed\": 2, \"Removed\": 3}");
    PreferenceStore store = Open(file);
    EXPECT_THAT(store.UnsavedValues(), ::testing::IsEmpty());
    store.SetInt("Changed", 20);
    store.SetInt("Added", 4);
    store.DeleteKey("Removed");
    fs::remove(file);
    // A folder with something in it now stands where the file was, so the save cannot put its file
    // there.
    fs::create_directories(file / "occupied");

    EXPECT_FALSE(store.Save());
    EXPECT_THAT(store.saveError(), HasSubstr("folder"));
    // Only differences from what was last loaded or saved are listed, so Kept is missing and the
    // deleted key is marked as such.
    EXPECT_THAT(store.UnsavedValues(), UnorderedElementsAre("Added=4", "Changed=20", "Removed (deleted)"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("not saved: Added=4, Changed=20, Removed (deleted)"));

    // With the obstacle gone the same store saves without any value being set again. The failed
    // save must therefore keep the changes in memory, and success clears both the error and the
    // list.
    fs::remove_all(file);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.saveError().empty());
    EXPECT_THAT(store.UnsavedValues(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace engine
