/*
 * Paints small surfaces in code, has PictureRegions::Compute cut them up and compares the result
 * with a list written by hand. Each row of the table gives a string of tile letters and a width in
 * pixels; Columns turns them into a surface, and the one parameterised test checks count,
 * rectangles and opaque flags. The order of the regions counts too, since they are compared index
 * by index.
 */
#include "platform/sdl/PictureRegions.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SurfacePtr.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using platform::PictureRegion;
using platform::PictureRegions;

namespace {

constexpr int kTile = PictureRegions::kTile;

// A picture two tiles tall whose tile columns are, from the left: 'O' opaque,
// 'E' empty, 'S' see-through (half alpha).
platform::SurfacePtr Columns(const std::string& columns, int width) {
    platform::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, 2 * kTile, 32, SDL_PIXELFORMAT_RGBA32));
    for (int x = 0; x < width; ++x) {
        // The last tile may be cut short but still needs its letter: a width of 3 * kTile + 5
        // reaches index 3, so the string must hold four.
        const char kind = columns[static_cast<std::size_t>(x / kTile)];
        const Uint8 alpha = kind == 'O' ? 255 : kind == 'S' ? 128 : 0;
        // SDL_FillRect writes the colour without blending, so the alpha chosen above ends up in
        // the texels as it is.
        const SDL_Rect line{x, 0, 1, picture->h};
        SDL_FillRect(picture.get(), &line, SDL_MapRGBA(picture->format, 255, 0, 0, alpha));
    }
    return picture;
}

struct RegionsCase {
    const char* name;
    std::string columns;
    int width;
    // In "OOEE" the second tile is opaque but touches an empty one, so it joins the third in a
    // see-through region two tiles wide; the fourth touches only empty tiles and is left out.
    std::vector<PictureRegion> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the row.
void PrintTo(const RegionsCase& c, std::ostream* out) { *out << c.name; }

class PictureRegionsTest : public ::testing::TestWithParam<RegionsCase> {
protected:
    platform::SdlLibraries libraries{0};
};

TEST_P(PictureRegionsTest, CutsThePictureIntoOpaqueAndSeeThroughRectangles) {
    const RegionsCase& c = GetParam();
    platform::SurfacePtr picture = Columns(c.columns, c.width);
    const std::vector<PictureRegion> regions = PictureRegions::Compute(*picture);
    // Stops the test on a different count, because the loop indexes both lists with the same i.
    ASSERT_EQ(regions.size(), c.expected.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const SDL_Rect& got = regions[i].texels;
        const SDL_Rect& want = c.expected[i].texels;
        EXPECT_TRUE(got.x == want.x && got.y == want.y && got.w == want.w && got.h == want.h)
            << "region " << i << " is " << got.x << "," << got.y << " " << got.w << "x" << got.h;
        EXPECT_EQ(regions[i].opaque, c.expected[i].opaque) << "region " << i;
    }
}

// Tiles next to a different kind count as see-through: filtering at their
// edge reads the neighbour's texels.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRegionsTest,
    ::testing::Values(
        RegionsCase{"allOpaque", "OOOO", 4 * kTile, {{{0, 0, 4 * kTile, 2 * kTile}, true}}},
        RegionsCase{"partTileAtTheRightEdge", "OOOO", 3 * kTile + 5, {{{0, 0, 3 * kTile + 5, 2 * kTile}, true}}},
        RegionsCase{"allEmpty", "EEEE", 4 * kTile, {}},
        RegionsCase{"allSeeThrough", "SSSS", 4 * kTile, {{{0, 0, 4 * kTile, 2 * kTile}, false}}},
        RegionsCase{"opaqueThenEmpty",
                    "OOEE",
                    4 * kTile,
                    {{{0, 0, kTile, 2 * kTile}, true}, {{kTile, 0, 2 * kTile, 2 * kTile}, false}}},
        RegionsCase{"emptyBetween",
                    "SEEES",
                    5 * kTile,
                    {{{0, 0, 2 * kTile, 2 * kTile}, false}, {{3 * kTile, 0, 2 * kTile, 2 * kTile}, false}}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
