/*
 * Checks the picture file that a run without a window produces: its size, the colour at two spots,
 * and the error raised when it cannot be written. The tests share one helper, which builds a draw
 * list from the engine's world and passes it on with the sprite folder and the target path. The
 * first test reads the file back from disk, so drawing and encoding are checked together.
 */
#include "PngFile.h"
#include "SoftwareScene.h"

#include "platform/sdl/HeadlessScreenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

using platform_tests::kBackground;
using platform_tests::kRed;
using platform_tests::LoadPng;
using platform_tests::Near;
using platform_tests::PixelOf;

namespace {

// The frame as a run without a window draws it.
void TakeScreenshot(engine::Engine& engine, const std::filesystem::path& file) {
    engine::DrawList list;
    list.Build(engine.world());
    platform::HeadlessScreenshot().Write(list, engine.options().assetsDir / "sprites", file);
}

TEST(HeadlessScreenshotTest, WritesTheFrameAsAFullSizePng) {
    testing_support::TestWorld world(nullptr, platform_tests::PlatformDataDir());
    // The camera is reached through static calls, so a position left by an earlier test would move
    // the expected pixels.
    engine::Camera::Reset();
    engine::GameObject& object = world.Spawn("Block");
    object.transform().setLocalPosition({-10.0f, 5.0f, 0.0f});
    auto& sprite = world.Add<engine::SpriteRenderer>(object);
    sprite.sprite = "red";
    sprite.size = {2.0f, 2.0f};
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "skyquill_headless_shot.png";
    // A picture left by an earlier run would otherwise satisfy the checks below.
    std::filesystem::remove(file);

    TakeScreenshot(world.engine(), file);

    // Declared before the picture, so the surface is freed while the libraries are still held.
    platform::SdlLibraries libraries{0};
    const platform_tests::SurfacePtr picture = LoadPng(file);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1920);
    EXPECT_EQ(picture->h, 1080);
    // World (-10, 5) is reference (420, 810), 270 rows from the top.
    EXPECT_TRUE(Near(PixelOf(*picture, 420, 270), kRed));
    EXPECT_TRUE(Near(PixelOf(*picture, 1500, 800), kBackground));
}

// A missing folder, and a full disk as /dev/full is one, which the PNG
// writer's own file output did not report.
TEST(HeadlessScreenshotTest, AFileThatCannotBeWrittenIsAnErrorNamingItAndWhy) {
    testing_support::TestWorld world(nullptr, platform_tests::PlatformDataDir());
    for (const auto& [file, why] :
         {std::pair<std::filesystem::path, std::string>{"/no/such/folder/shot.png", "No such file or directory"},
          {"/dev/full", "No space left on device"}}) {
        try {
            TakeScreenshot(world.engine(), file);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "wrote " << file;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string() + ": cannot"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(why), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is not removed";
}

}  // namespace
