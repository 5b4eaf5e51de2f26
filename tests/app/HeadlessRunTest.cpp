#include "app/HeadlessRun.h"

#include "app/CommandLine.h"
#include "support/TempDir.h"

#include "engine/platform/PictureWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

namespace fs = std::filesystem;

class CountingPictures final : public engine::PictureWriter {
public:
    void Write(const engine::DrawList&, const fs::path&, const fs::path&) override { ++written; }
    int written = 0;
};

// As a full disk does to the PNG.
class FailingPictures final : public engine::PictureWriter {
public:
    void Write(const engine::DrawList&, const fs::path&, const fs::path& file) override {
        throw std::runtime_error(file.string() + ": cannot write the PNG: No space left on device");
    }
};

class HeadlessRunTest : public ::testing::Test {
protected:
    int Run(Options options) { return Run(std::move(options), pictures_); }
    int Run(Options options, engine::PictureWriter& pictures) {
        options.headless = true;
        if (!options.prefs) options.prefs = dir_ / "prefs.json";
        return RunHeadless(options, pictures, out_, err_);
    }

    engine::testing::TempDir dir_;
    CountingPictures pictures_;
    std::ostringstream out_, err_;
};

// Exit 0 means the preferences are saved, so a failed save may not end with it.
TEST_F(HeadlessRunTest, ARunWhoseSaveFailsEndsWithItsOwnCodeAndSaysWhatWasLost) {
    std::ofstream(dir_ / "a-file") << "not a folder";
    Options options;
    options.ticks = 2;
    options.prefs = dir_ / "a-file" / "prefs.json";
    EXPECT_EQ(Run(options), kExitNotSaved);
    EXPECT_NE(err_.str().find("the preferences were not saved"), std::string::npos) << err_.str();
}

TEST_F(HeadlessRunTest, AScreenshotThatCannotBeWrittenIsRefusedBeforeTheFirstTick) {
    std::ofstream(dir_ / "a-file") << "not a folder";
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

INSTANTIATE_TEST_SUITE_P(
    Outputs, HeadlessRunOutputTest,
    ::testing::Values(OutputCase{"traceOnAFullDevice", [](Options& o) { o.trace = "/dev/full"; },
                                 "the trace /dev/full could not be written: No space left on device"},
                      OutputCase{"screenshotAtTheEnd", [](Options& o) { o.screenshot = "/tmp/skyquill-unwritten.png"; },
                                 "the screenshot was not written: /tmp/skyquill-unwritten.png: cannot write the PNG"},
                      OutputCase{"screenshotAtATick",
                                 [](Options& o) {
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
    EXPECT_EQ(pictures_.written, 1);
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json"));
}

}  // namespace
}  // namespace app
