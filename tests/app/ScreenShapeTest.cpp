/*
 * Runs the game headless at several window shapes and moments, saves a picture of each and checks
 * that its edges show scenery. Each test pairs one shape with one moment; Shoot turns the pair
 * into options and a picture size, runs the game and loads the PNG back. The test then samples
 * points along the four edges and fails on those IsBare takes for a bar or plain background.
 */
#include "app/HeadlessRun.h"

#include "app/CommandLine.h"
#include "platform/PngFile.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/HeadlessScreenshot.h"
#include "platform/sdl/SdlLibraries.h"
#include "support/TempDir.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

using platform_tests::LoadPng;
using platform_tests::PixelOf;
using platform_tests::Rgb;
using platform_tests::SurfacePtr;

// Black bars, or the window's plain background where no scenery reaches.
bool IsBare(Rgb pixel) {
    // All three channels must be within 3 of the colour. A background channel of 0.5 becomes 128,
    // so 125 to 131 match; scenery as dark as 3, 3, 3 counts as bare too.
    const auto near = [pixel](int r, int g, int b) {
        return std::abs(pixel.r - r) <= 3 && std::abs(pixel.g - g) <= 3 && std::abs(pixel.b - b) <= 3;
    };
    constexpr auto kBackground = platform::DrawListRenderer::kBackground;
    return near(0, 0, 0) || near(static_cast<int>(std::lround(kBackground.r * 255.0f)),
                                 static_cast<int>(std::lround(kBackground.g * 255.0f)),
                                 static_cast<int>(std::lround(kBackground.b * 255.0f)));
}

struct ShapeCase {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this by its name and prints the shape's name in failures instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

struct MomentCase {
    const char* name;
    int scene;
    int64_t ticks;  // with the built-in player, so the scenery has scrolled on
};

class ScreenShapeTest : public ::testing::TestWithParam<std::tuple<ShapeCase, MomentCase>> {
protected:
    SurfacePtr Shoot(const ShapeCase& shape, const MomentCase& moment) {
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.scene = moment.scene;
        options.ticks = moment.ticks;
        options.prefs = dir_ / "prefs.json";
        options.screenshot = dir_ / (std::string(shape.name) + "_" + moment.name + ".png");
        platform::HeadlessScreenshot pictures(shape.width, shape.height);
        std::ostringstream out, err;
        // EXPECT and not ASSERT, which can only be used in a function that returns void.
        EXPECT_EQ(RunHeadless(options, pictures, out, err), kExitOk) << err.str();
        return LoadPng(*options.screenshot);
    }

    engine::testing::TempDir dir_;
};

// Every pixel along the window's four edges shows scenery, whatever its shape.
TEST_P(ScreenShapeTest, SceneryReachesEveryEdgeOfTheWindow) {
    const auto& [shape, moment] = GetParam();
    // Declared before the picture, so it is destroyed after it.
    const platform::SdlLibraries libraries(0);
    const SurfacePtr picture = Shoot(shape, moment);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // The points below are worked out from the asked size, so a picture of another size must end
    // the test here.
    ASSERT_EQ(picture->w, shape.width);
    ASSERT_EQ(picture->h, shape.height);
    constexpr int kSteps = 16;
    for (int step = 0; step <= kSteps; ++step) {
        // Steps 0 to 16 give 17 points an edge. At width 960, x runs 0, 59, 119 up to 959, the
        // last column. Multiplying first matters: 959 / 16 * 16 would stop at 944, short of the
        // edge.
        const int x = (shape.width - 1) * step / kSteps;
        const int y = (shape.height - 1) * step / kSteps;
        for (const auto& [px, py] :
             {std::pair{x, 0}, std::pair{x, shape.height - 1}, std::pair{0, y}, std::pair{shape.width - 1, y}}) {
            const Rgb pixel = PixelOf(*picture, px, py);
            EXPECT_FALSE(IsBare(pixel)) << "at " << px << ", " << py << ": " << pixel.r << " " << pixel.g << " "
                                        << pixel.b;
        }
    }
}

// Four shapes by four moments make 16 tests, with names such as Phone_LevelStart; the names may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenShapeTest,
    ::testing::Combine(::testing::Values(ShapeCase{"SixteenByNine", 960, 540}, ShapeCase{"Phone", 844, 390},
                                         ShapeCase{"FourByThree", 800, 600}, ShapeCase{"TwentyOneByNine", 1260, 540}),
                       ::testing::Values(MomentCase{"Menu", 0, 30}, MomentCase{"LevelStart", 1, 30},
                                         MomentCase{"LevelScrolled", 1, 700},
                                         MomentCase{"LevelScrolledFurther", 1, 1300})),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name; });

}  // namespace
}  // namespace app
