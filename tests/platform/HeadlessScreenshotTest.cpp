#include "PngFile.h"
#include "SoftwareScene.h"

#include "platform/sdl/HeadlessScreenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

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
    engine::Camera::Reset();
    engine::GameObject& object = world.Spawn("Block");
    object.transform().setLocalPosition({-10.0f, 5.0f, 0.0f});
    auto& sprite = world.Add<engine::SpriteRenderer>(object);
    sprite.sprite = "red";
    sprite.size = {2.0f, 2.0f};
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "skyquill_headless_shot.png";
    std::filesystem::remove(file);

    TakeScreenshot(world.engine(), file);

    platform::SdlLibraries libraries{0};
    const platform_tests::SurfacePtr picture = LoadPng(file);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1920);
    EXPECT_EQ(picture->h, 1080);
    // World (-10, 5) is reference (420, 810), 270 rows from the top.
    EXPECT_TRUE(Near(PixelOf(*picture, 420, 270), kRed));
    EXPECT_TRUE(Near(PixelOf(*picture, 1500, 800), kBackground));
}

TEST(HeadlessScreenshotTest, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    testing_support::TestWorld world(nullptr, platform_tests::PlatformDataDir());
    const std::filesystem::path file = "/no/such/folder/shot.png";
    try {
        TakeScreenshot(world.engine(), file);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

}  // namespace
