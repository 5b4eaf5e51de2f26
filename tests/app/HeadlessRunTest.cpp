/*
 * Drives whole headless runs and judges them by exit code, error text and the files left behind.
 * Bad preference or screenshot paths must be refused at the start, while outputs that fail later
 * must still end in a distinct code. The fixture supplies a scratch folder, captured streams and a
 * picture writer; fake writers either count calls, change the disk in mid-run or throw. Most tests
 * go through the fixture's `Run`, which fills in the options a test left open.
 */
#include "app/HeadlessRun.h"

#include "app/CommandLine.h"
#include "support/TempDir.h"

#include "engine/platform/PictureWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

namespace fs = std::filesystem;

class CountingPictures final : public engine::PictureWriter {
public:
    void Write(const engine::DrawList&, const fs::path&, const fs::path&) override {
        ++written;
        // Called inside the run, after its start checks and before the final save, so a test can
        // break the disk between the two.
        if (onWrite) onWrite();
    }
    int written = 0;
    std::function<void()> onWrite;  // something that happens during the run
};

// As a full disk does to the PNG.
class FailingPictures final : public engine::PictureWriter {
public:
    void Write(const engine::DrawList&, const fs::path&, const fs::path& file) override {
        throw std::runtime_error(file.string() + ": cannot write the PNG: No space left on device");
    }
};

// GoogleTest builds a new fixture for each test, so the folder, the picture count and both streams
// start out empty.
class HeadlessRunTest : public ::testing::Test {
protected:
    int Run(Options options) { return Run(std::move(options), pictures_); }
    int Run(Options options, engine::PictureWriter& pictures) {
        options.headless = true;
        // Only an unset path is filled in, which keeps tests from touching the real preferences of
        // whoever runs them and lets a test choose its own bad path.
        if (!options.prefs) options.prefs = dir_ / "prefs.json";
        return RunHeadless(options, pictures, out_, err_);
    }

    engine::testing::TempDir dir_;
    CountingPictures pictures_;
    std::ostringstream out_, err_;
};

// Exit 0 means the preferences are saved, so a failed save may not end with it.
TEST_F(HeadlessRunTest, ARunWhoseSaveFailsEndsWithItsOwnCodeAndSaysWhatWasLost) {
    Options options;
    options.ticks = 2;
    options.prefs = dir_ / "a-folder" / "prefs.json";
    options.screenshot = dir_ / "shot.png";
    // Tick 1 of 2 places the picture, and with it the `onWrite` hook, before the save at the end.
    options.atTick = 1;
    pictures_.onWrite = [this] {
        // A regular file now holds the parent's name, so `a-folder/prefs.json` can no longer be
        // created.
        fs::remove_all(dir_ / "a-folder");  // the folder turns into a file during the run
        std::ofstream(dir_ / "a-folder") << "not a folder";
    };
    EXPECT_EQ(Run(options), kExitNotSaved);
    EXPECT_NE(err_.str().find("the preferences were not saved"), std::string::npos) << err_.str();
}

// Progress that could be lost stops the run at its start, and the file is left as it was.
TEST_F(HeadlessRunTest, APreferencePlaceThatWouldLoseProgressIsRefusedBeforeTheFirstTick) {
    std::ofstream(dir_ / "a-file") << "not a folder";
    const std::string progress = R"({"TotalCoins": 5000, "TotalDiamonds": 40, "Bad": 1.5})";
    // File names are commonly limited to 255 bytes. This one has 231 + 5 = 236, so it can exist
    // itself but leaves only 19 for a longer name beside it; the 250-byte name below leaves 5.
    const fs::path noRoomAside = dir_ / (std::string(231, 'p') + ".json");
    std::ofstream(noRoomAside) << progress;
    struct Case {
        fs::path prefs;
        std::string why;
    };
    const Case cases[] = {
        {noRoomAside, "cannot be moved aside"},
        {dir_ / "a-file" / "prefs.json", "cannot be opened"},
        {dir_ / (std::string(245, 'q') + ".json"), "could not be saved"},
    };
    for (const Case& c : cases) {
        // The stream is shared by the cases; without clearing it, an earlier case's message could
        // satisfy a later check.
        err_.str("");
        Options options;
        options.ticks = 600;
        options.prefs = c.prefs;
        EXPECT_EQ(Run(options), kExitBadInput) << c.prefs;
        EXPECT_NE(err_.str().find("skyquill: preferences: "), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(c.prefs.filename().string()), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(c.why), std::string::npos) << err_.str();
    }
    // Read back only after all cases have run, and compared whole, so that even a rewrite with
    // equal values but other spacing would fail.
    std::ifstream kept(noRoomAside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), progress);
}

// Without HOME or XDG_DATA_HOME the file would land in whatever folder the run started in.
TEST_F(HeadlessRunTest, WithoutAPlaceForThePreferencesTheRunAsksForOne) {
    const char* home = std::getenv("HOME");
    // Copied into a string because the pointer from `getenv` may not survive the `unsetenv` that
    // follows.
    const std::optional<std::string> savedHome = home ? std::optional<std::string>(home) : std::nullopt;
    ::unsetenv("HOME");
    Options options;
    options.headless = true;
    options.ticks = 2;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> savedDataHome = dataHome ? std::optional<std::string>(dataHome) : std::nullopt;
    ::unsetenv("XDG_DATA_HOME");
    // Calls `RunHeadless` directly, since the fixture's `Run` would supply a preferences path. The
    // environment is put back before the checks, for the tests that follow in this process.
    const int code = RunHeadless(options, pictures_, out_, err_);
    if (savedHome) ::setenv("HOME", savedHome->c_str(), 1);
    if (savedDataHome) ::setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1);
    EXPECT_EQ(code, kExitBadInput);
    EXPECT_NE(err_.str().find("--prefs"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("XDG_DATA_HOME"), std::string::npos) << err_.str();
    // A relative path, so this looks in the folder the test was started from.
    EXPECT_FALSE(fs::exists(fs::path("skyquill") / "prefs.json"));
}

TEST_F(HeadlessRunTest, AScreenshotThatCannotBeWrittenIsRefusedBeforeTheFirstTick) {
    std::ofstream(dir_ / "a-file") << "not a folder";
    // Three ways to fail: the parent folder is missing, the parent is a regular file, and the
    // target is itself a folder.
    for (const fs::path& picture : {dir_ / "no-folder" / "shot.png", dir_ / "a-file" / "shot.png", dir_.path()}) {
        err_.str("");
        Options options;
        options.ticks = 600;
        options.screenshot = picture;
        EXPECT_EQ(Run(options), kExitBadInput) << picture;
        EXPECT_NE(err_.str().find("cannot write the screenshot " + picture.string()), std::string::npos) << err_.str();
        EXPECT_FALSE(fs::exists(dir_ / "prefs.json")) << "nothing ran, nothing is saved";
    }
    EXPECT_EQ(pictures_.written, 0);
}

// `ask` sets the output that will fail, and `says` is a part of the message expected for it. A
// plain function pointer is enough because the lambdas capture nothing.
struct OutputCase {
    const char* name;
    void (*ask)(Options&);
    const char* says;
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

class HeadlessRunOutputTest : public HeadlessRunTest, public ::testing::WithParamInterface<OutputCase> {};

// Exit 0 means every output was written: one that was not ends the run with
// exit 3 and a message naming it, while the preferences are still saved.
TEST_P(HeadlessRunOutputTest, AnOutputThatCannotBeWrittenEndsTheRunWithExit3) {
    Options options;
    options.ticks = 3;
    GetParam().ask(options);
    FailingPictures pictures;
    EXPECT_EQ(Run(options, pictures), kExitNotSaved) << err_.str();
    EXPECT_NE(err_.str().find(GetParam().says), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json"));
}

// On Linux `/dev/full` opens normally and fails writes with "No space left on device", so the
// trace fails on writing rather than on opening.
INSTANTIATE_TEST_SUITE_P(
    Outputs, HeadlessRunOutputTest,
    ::testing::Values(OutputCase{"traceOnAFullDevice", [](Options& o) { o.trace = "/dev/full"; },
                                 "the trace /dev/full could not be written: No space left on device"},
                      OutputCase{"screenshotAtTheEnd", [](Options& o) { o.screenshot = "/tmp/skyquill-unwritten.png"; },
                                 "the screenshot was not written: /tmp/skyquill-unwritten.png: cannot write the PNG"},
                      OutputCase{"screenshotAtATick",
                                 [](Options& o) {
                                     // With three ticks asked for, this write throws while the run
                                     // is under way, and the preferences must be saved all the
                                     // same.
                                     o.screenshot = "/tmp/skyquill-unwritten.png";
                                     o.atTick = 1;
                                 },
                                 "the screenshot was not written"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(HeadlessRunTest, AWritableScreenshotIsTakenAndTheRunSaves) {
    Options options;
    options.ticks = 2;
    options.screenshot = dir_ / "shot.png";
    EXPECT_EQ(Run(options), kExitOk) << err_.str();
    // The counting writer creates no file, so the count is the evidence that the picture was asked
    // for exactly once.
    EXPECT_EQ(pictures_.written, 1);
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json"));
}

}  // namespace
}  // namespace app
