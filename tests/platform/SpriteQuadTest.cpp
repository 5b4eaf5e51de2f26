/*
 * Checks the geometry of a sprite's quad with plain numbers, without a renderer. A quad is set up
 * from a target box, a pivot, an angle and mirror flags, and its corners, texture coordinates,
 * bounds and parts are compared with values worked out by hand. Corners and coordinates share one
 * order, so index i of both belongs to the same vertex.
 */
#include "platform/sdl/SpriteQuad.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

using platform::SpriteQuad;

namespace {

using Points = std::array<SDL_FPoint, 4>;

::testing::AssertionResult Same(const Points& got, const Points& want) {
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Allows a small difference, because the cosine of a quarter turn is not exactly zero in
        // floating point.
        if (std::abs(got[i].x - want[i].x) > 1e-3f || std::abs(got[i].y - want[i].y) > 1e-3f) {
            return ::testing::AssertionFailure() << "corner " << i << " is " << got[i].x << ", " << got[i].y
                                                 << ", expected " << want[i].x << ", " << want[i].y;
        }
    }
    return ::testing::AssertionSuccess();
}

// Corners and texture coordinates run top-left, top-right, bottom-right, bottom-left.
struct QuadCase {
    const char* name;
    double angle;
    bool flipX;
    bool flipY;
    Points corners;
    Points coordinates;
};

void PrintTo(const QuadCase& c, std::ostream* out) { *out << c.name; }

class SpriteQuadTest : public ::testing::TestWithParam<QuadCase> {};

// A 40 x 20 box at (100, 50), turned about its centre (120, 60).
TEST_P(SpriteQuadTest, CornersAndPictureFollowTheTurnAndTheMirror) {
    const QuadCase& c = GetParam();
    SpriteQuad quad;
    quad.target = {100.0f, 50.0f, 40.0f, 20.0f};
    // Counted from the box's own top-left corner: (100, 50) plus (20, 10) gives the centre (120,
    // 60).
    quad.pivot = {20.0f, 10.0f};
    quad.angle = c.angle;
    quad.flipX = c.flipX;
    quad.flipY = c.flipY;
    EXPECT_TRUE(Same(quad.Corners(), c.corners));
    EXPECT_TRUE(Same(quad.TextureCoordinates(), c.coordinates));
}

constexpr Points kUpright{SDL_FPoint{100, 50}, {140, 50}, {140, 70}, {100, 70}};
// A mirror changes only these coordinates and leaves the corners alone: mirrored in x, the
// top-left corner shows the picture's top right, (1, 0).
constexpr Points kWhole{SDL_FPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// For the quarter turn, the top-left corner lies (-20, -10) from the centre. Turned clockwise with
// y pointing down, that becomes (10, -20), which puts it at (130, 40).
INSTANTIATE_TEST_SUITE_P(
    Poses, SpriteQuadTest,
    ::testing::Values(QuadCase{"upright", 0.0, false, false, kUpright, kWhole},
                      QuadCase{"mirroredX", 0.0, true, false, kUpright, {SDL_FPoint{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
                      QuadCase{"mirroredY", 0.0, false, true, kUpright, {SDL_FPoint{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
                      QuadCase{"quarterTurnClockwise",
                               90.0,
                               false,
                               false,
                               {SDL_FPoint{130, 40}, {130, 80}, {110, 80}, {110, 40}},
                               kWhole}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SpriteQuadBounds, HoldTheTurnedCorners) {
    SpriteQuad quad;
    quad.target = {100.0f, 50.0f, 40.0f, 20.0f};
    quad.pivot = {20.0f, 10.0f};
    quad.angle = 90.0;
    // The turned corners span 110 to 130 in x and 40 to 80 in y, so the 40 x 20 box has bounds of
    // 20 x 40.
    const SDL_FRect bounds = quad.Bounds();
    EXPECT_NEAR(bounds.x, 110.0f, 1e-3f);
    EXPECT_NEAR(bounds.y, 40.0f, 1e-3f);
    EXPECT_NEAR(bounds.w, 20.0f, 1e-3f);
    EXPECT_NEAR(bounds.h, 40.0f, 1e-3f);
}

// A fill of one half shows the left half of the picture in the left half of
// the box; a part of that is where it is in the picture.
TEST(SpriteQuadPart, LandsWhereThatPartOfThePictureIs) {
    SpriteQuad quad;
    quad.target = {100.0f, 50.0f, 40.0f, 20.0f};
    quad.source = {0.0f, 0.0f, 0.5f, 1.0f};
    // The part is given in coordinates of the whole picture, not of the source. The source spans 0
    // to 0.5 in x, so 0.25 lies halfway across the box, at 100 + 20 = 120, and the part's width of
    // 0.25 covers the other 20 pixels. In y, 0.5 lands at 50 + 10 = 60.
    const SpriteQuad part = quad.Part({0.25f, 0.5f, 0.25f, 0.5f});
    EXPECT_TRUE(Same(part.Corners(), {SDL_FPoint{120, 60}, {140, 60}, {140, 70}, {120, 70}}));
    EXPECT_TRUE(Same(part.TextureCoordinates(), {SDL_FPoint{0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {0.25f, 1.0f}}));
}

}  // namespace
