/*
 * Checks the 2D camera's mapping between a 1920 by 1080 screen, whose origin is the bottom left,
 * and world units, and its test of whether a point is in view. Camera is used through static
 * calls, so its centre and half height would carry over from one test to the next; the shared
 * fixture resets them before and after each one. Two parameterised suites run tables of cases
 * through one body each, while plain fixture tests cover the default view and Reset.
 */
#include "engine/input/Camera.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;
// Half the view's width in world units: the default half height of 10 times the 16:9 aspect, about
// 17.78.
constexpr float kDefaultHalfWidth = 10.0f * 1920.0f / 1080.0f;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Camera::Reset(); }
    void TearDown() override { Camera::Reset(); }
};

struct ConversionCase {
    // Becomes the test's name suffix, so it must be unique within its table and hold only letters,
    // digits or underscores.
    const char* name;
    Vector2 centre;
    float halfHeight;
    Vector2 screen;
    Vector2 world;
};

class CameraConversion : public CameraTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(CameraConversion, ScreenAndWorldMapOntoEachOther) {
    const ConversionCase& c = GetParam();
    Camera::SetPosition(c.centre);
    Camera::SetHalfHeight(c.halfHeight);

    const Vector3 world = Camera::ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, kTolerance);
    EXPECT_NEAR(world.y, c.world.y, kTolerance);
    EXPECT_EQ(world.z, 0.0f);

    // The depth of 3 must not shift the result. The tolerance is wider than kTolerance because
    // floats near 1920 lie about 0.00012 apart, so 1e-4 would ask for more than a float can hold.
    const Vector2 screen = Camera::WorldToScreenPoint({c.world.x, c.world.y, 3.0f});
    EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
}

// A unit covers 540 / halfHeight pixels: 54 at 10, 108 at 5 and 27 at 20. MovedAndZoomedOut lies
// 27 pixels right of and above the middle of the screen, so one unit each way from the centre (-3,
// 4), which gives (-2, 5).
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraConversion,
    ::testing::Values(ConversionCase{"CentreIsOrigin", {0, 0}, 10, {960, 540}, {0, 0}},
                      ConversionCase{"BottomLeftCorner", {0, 0}, 10, {0, 0}, {-kDefaultHalfWidth, -10}},
                      ConversionCase{"TopRightCorner", {0, 0}, 10, {1920, 1080}, {kDefaultHalfWidth, 10}},
                      ConversionCase{"TopLeftCorner", {0, 0}, 10, {0, 1080}, {-kDefaultHalfWidth, 10}},
                      ConversionCase{"FiftyFourPixelsAUnit", {0, 0}, 10, {960 + 54, 540 - 108}, {1, -2}},
                      ConversionCase{"MovedCentre", {5, -2}, 10, {960, 540}, {5, -2}},
                      ConversionCase{"MovedCentreCorner", {5, -2}, 10, {0, 0}, {5 - kDefaultHalfWidth, -12}},
                      ConversionCase{"HalfHeightFiveDoublesThePixelsAUnit", {0, 0}, 5, {960 + 108, 540}, {1, 0}},
                      ConversionCase{"MovedAndZoomedOut", {-3, 4}, 20, {960 + 27, 540 + 27}, {-2, 5}}),
    [](const ::testing::TestParamInfo<ConversionCase>& row) { return std::string(row.param.name); });

TEST_F(CameraTest, DefaultViewSpansTheReferenceScreen) {
    EXPECT_EQ(Camera::halfHeight(), 10.0f);
    EXPECT_NEAR(Camera::halfWidth(), kDefaultHalfWidth, kTolerance);
    EXPECT_NEAR(Camera::pixelsPerUnit(), 54.0f, kTolerance);
    const Camera::View view = Camera::view();
    EXPECT_NEAR(view.left, -kDefaultHalfWidth, kTolerance);
    EXPECT_NEAR(view.right, kDefaultHalfWidth, kTolerance);
    EXPECT_NEAR(view.bottom, -10.0f, kTolerance);
    EXPECT_NEAR(view.top, 10.0f, kTolerance);
}

TEST_F(CameraTest, ResetRestoresCentreAndHalfHeight) {
    Camera::SetPosition({7, 7});
    Camera::SetHalfHeight(3);
    Camera::Reset();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Camera::position(), (Vector2{0, 0}));
    EXPECT_EQ(Camera::halfHeight(), 10.0f);
    // Converting a point as well shows that the mapping itself, not just the getters, is back at
    // 54 pixels a unit.
    const Vector3 world = Camera::ScreenToWorldPoint({960 + 54, 540});
    EXPECT_NEAR(world.x, 1.0f, kTolerance);
}

struct ViewCase {
    const char* name;
    Vector2 centre;
    Vector3 point;
    // World units added to the view on each side; a negative value shrinks it.
    float margin;
    bool inView;
};

class CameraView : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraView, IsInViewHonoursEdgesAndMargin) {
    const ViewCase& c = GetParam();
    Camera::SetPosition(c.centre);
    EXPECT_EQ(Camera::IsInView(c.point, c.margin), c.inView);
}

// The edges count as inside, so y = -10 is in view. With a margin of 1 the right limit moves from
// 17.78 to 18.78 and takes in x = 18; with -1 it drops to 16.78 and loses x = 17. A camera at x =
// 20 sees from about 2.22 to 37.78, so 30 is in and the origin is out.
INSTANTIATE_TEST_SUITE_P(Camera, CameraView,
                         ::testing::Values(ViewCase{"Centre", {0, 0}, {0, 0, 0}, 0, true},
                                           ViewCase{"NearTopRight", {0, 0}, {17.7f, 9.9f, 0}, 0, true},
                                           ViewCase{"OnTheBottomEdge", {0, 0}, {0, -10, 0}, 0, true},
                                           ViewCase{"PastTheRightEdge", {0, 0}, {18, 0, 0}, 0, false},
                                           ViewCase{"BelowTheBottom", {0, 0}, {0, -10.5f, 0}, 0, false},
                                           ViewCase{"MarginTakesInAPointPastTheRight", {0, 0}, {18, 0, 0}, 1, true},
                                           ViewCase{"MarginTakesInAPointPastTheLeft", {0, 0}, {-18, 0, 0}, 1, true},
                                           ViewCase{"MarginTakesInAPointPastTheTop", {0, 0}, {0, 10.5f, 0}, 1, true},
                                           ViewCase{
                                               "MarginTakesInAPointPastTheBottom", {0, 0}, {0, -10.5f, 0}, 1, true},
                                           ViewCase{"MarginTooSmall", {0, 0}, {0, -10.5f, 0}, 0.4f, false},
                                           ViewCase{"NegativeMarginShrinksTheView", {0, 0}, {17, 0, 0}, -1, false},
                                           ViewCase{"DepthDoesNotMatter", {0, 0}, {1, 1, -50}, 0, true},
                                           ViewCase{"MovedCameraSeesFurtherRight", {20, 0}, {30, 0, 0}, 0, true},
                                           ViewCase{"MovedCameraLosesTheOrigin", {20, 0}, {0, 0, 0}, 0, false}),
                         [](const ::testing::TestParamInfo<ViewCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace engine
