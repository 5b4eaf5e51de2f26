/*
 * Checks how a window of any shape is fitted with a centred 16:9 viewport and how points map
 * between the window and a 1920 by 1080 reference screen. Fit computes the box, and the mapping
 * tests then use it. Window pixels count down from the top-left corner, reference pixels up from
 * the bottom-left, so each mapping flips y. Most checks run from tables whose rows carry the
 * expected numbers.
 */
#include "engine/input/Letterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

// In pixels, to absorb float rounding; an error of a whole pixel still fails.
constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

struct FitCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    // The viewport in whole window pixels, with x and y at its top-left corner.
    int x, y, w, h;
    // Window pixels per reference pixel, so 0.5 for a viewport 960 wide.
    float scale;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ViewportIsCentredAndMapsOntoTheReferenceScreen) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::Fit(c.windowWidth, c.windowHeight);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    EXPECT_EQ(box.w, c.w);
    EXPECT_EQ(box.h, c.h);
    EXPECT_NEAR(box.scale, c.scale, 1e-5f);

    // Right and bottom are the edges just past the last pixel, which is why they map to exactly
    // 1920 and 0.
    const float left = float(c.x), top = float(c.y), right = float(c.x + c.w), bottom = float(c.y + c.h);
    ExpectNear(box.WindowToReference({left, top}), {0, 1080}, "viewport top-left");
    ExpectNear(box.WindowToReference({right, bottom}), {1920, 0}, "viewport bottom-right");
    ExpectNear(box.WindowToReference({left, bottom}), {0, 0}, "viewport bottom-left");
    ExpectNear(box.WindowToReference({(left + right) / 2, (top + bottom) / 2}), {960, 540}, "viewport centre");
    ExpectNear(box.ReferenceToWindow({0, 1080}), {left, top}, "back to top-left");
    ExpectNear(box.ReferenceToWindow({1920, 0}), {right, bottom}, "back to bottom-right");
}

// The scale is the smaller of width / 1920 and height / 1080. For 3440 by 1440 that is 4/3, so the
// view is 2560 wide and each bar (3440 - 2560) / 2 = 440. At a width of 1921 one pixel is left
// over; half of it rounds down to x = 0, so it ends up on the right.
INSTANTIATE_TEST_SUITE_P(
    Letterbox, LetterboxFit,
    ::testing::Values(FitCase{"ReferenceSize", 1920, 1080, 0, 0, 1920, 1080, 1.0f},
                      FitCase{"WideWindowHasBarsLeftAndRight", 2560, 1080, 320, 0, 1920, 1080, 1.0f},
                      FitCase{"TallWindowHasBarsTopAndBottom", 1920, 1440, 0, 180, 1920, 1080, 1.0f},
                      FitCase{"NarrowWindowShrinks", 960, 1080, 0, 270, 960, 540, 0.5f},
                      FitCase{"DoubleSize", 3840, 2160, 0, 0, 3840, 2160, 2.0f},
                      FitCase{"SmallSixteenByNine", 1280, 720, 0, 0, 1280, 720, 2.0f / 3.0f},
                      FitCase{"OddPixelOfBarGoesRight", 1921, 1080, 0, 0, 1920, 1080, 1.0f},
                      FitCase{"UltraWide", 3440, 1440, 440, 0, 2560, 1440, 4.0f / 3.0f}),
    [](const ::testing::TestParamInfo<FitCase>& row) { return std::string(row.param.name); });

struct ContainsCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    Vector2 windowPx;
    bool inside;
};

class LetterboxContains : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(LetterboxContains, OnlyTheViewportCounts) {
    const ContainsCase& c = GetParam();
    EXPECT_EQ(Letterbox::Fit(c.windowWidth, c.windowHeight).Contains(c.windowPx), c.inside);
}

// The left edge belongs to the viewport and the right one does not: at 2560 by 1080 it covers x
// from 320 up to but not including 2240. At 960 by 1080 it covers y from 270 up to 810, so 100 and
// 900 fall in the bars.
INSTANTIATE_TEST_SUITE_P(Letterbox, LetterboxContains,
                         ::testing::Values(ContainsCase{"LeftBar", 2560, 1080, {100, 500}, false},
                                           ContainsCase{"LeftEdgeOfViewport", 2560, 1080, {320, 500}, true},
                                           ContainsCase{"LastColumnOfViewport", 2560, 1080, {2239, 500}, true},
                                           ContainsCase{"RightBarStartsAtTheRightEdge", 2560, 1080, {2240, 500}, false},
                                           ContainsCase{"TopBar", 960, 1080, {480, 100}, false},
                                           ContainsCase{"TallWindowMiddle", 960, 1080, {480, 540}, true},
                                           ContainsCase{"BottomBar", 960, 1080, {480, 900}, false}),
                         [](const ::testing::TestParamInfo<ContainsCase>& row) { return std::string(row.param.name); });

TEST(Letterbox, NormalisedFingerPositionsGoThroughTheSameBars) {
    const Letterbox wide = Letterbox::Fit(2560, 1080);
    ExpectNear(wide.NormalizedToReference({0.5f, 0.5f}), {960, 540}, "window centre");
    // 0.125 of 2560 is 320, the left edge of the viewport, and a y of 0 is the top of the window.
    ExpectNear(wide.NormalizedToReference({0.125f, 0.0f}), {0, 1080}, "viewport top-left");
    // Points in a bar are not clamped; they come out negative or past the screen size, so a caller
    // can tell them apart.
    ExpectNear(wide.NormalizedToReference({0.0f, 1.0f}), {-320, 0}, "a bar lies off the reference screen");

    const Letterbox tall = Letterbox::Fit(1920, 1440);
    ExpectNear(tall.NormalizedToReference({0.5f, 0.125f}), {960, 1080}, "top of the viewport");
    // The window's last row is 1440 - 180 = 1260 below the top of the viewport, and 1080 - 1260 =
    // -180.
    ExpectNear(tall.NormalizedToReference({1.0f, 1.0f}), {1920, -180}, "bottom bar");
}

// A landscape phone's notch and home bar take from the safe area; the view
// is the largest 16:9 box centred in what is left.
struct InsetsCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    // In the order left, top, right, bottom, in window pixels.
    Letterbox::Insets insets;
    int x, y, w, h;
};

class LetterboxInsets : public ::testing::TestWithParam<InsetsCase> {};

TEST_P(LetterboxInsets, ViewportFitsInsideTheSafeArea) {
    const InsetsCase& c = GetParam();
    const Letterbox box = Letterbox::Fit(c.windowWidth, c.windowHeight, c.insets);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    EXPECT_EQ(box.w, c.w);
    EXPECT_EQ(box.h, c.h);
    // Checks the rule itself and not just the row's numbers: no side of the viewport may reach
    // into an inset.
    EXPECT_GE(box.x, c.insets.left);
    EXPECT_GE(box.y, c.insets.top);
    EXPECT_LE(box.x + box.w, c.windowWidth - c.insets.right);
    EXPECT_LE(box.y + box.h, c.windowHeight - c.insets.bottom);
    // Width and height are rounded separately, so 693 by 390 is not quite 16:9. The corners must
    // still map exactly, so each axis has to be scaled by its own rounded size.
    ExpectNear(box.WindowToReference({float(c.x), float(c.y + c.h)}), {0, 0}, "viewport bottom-left");
    ExpectNear(box.WindowToReference({float(c.x + c.w), float(c.y)}), {1920, 1080}, "viewport top-right");
}

// With 47 on both sides and 21 below, 844 by 390 leaves 750 by 369. The height limits the view to
// 656 wide, and x is 47 + (750 - 656) / 2 = 94. With 100 on the left of 800 by 450, the width of
// 700 is the limit: the height 393.75 rounds to 394, and y is (450 - 394) / 2 = 28.
INSTANTIATE_TEST_SUITE_P(
    Letterbox, LetterboxInsets,
    ::testing::Values(InsetsCase{"NoInsetsAsBefore", 844, 390, {}, 75, 0, 693, 390},
                      InsetsCase{"NotchLeftStillFits", 844, 390, {47, 0, 0, 0}, 99, 0, 693, 390},
                      InsetsCase{"NotchesBothSidesStillFit", 844, 390, {47, 0, 47, 0}, 75, 0, 693, 390},
                      InsetsCase{"HomeBarShrinksTheView", 844, 390, {47, 0, 47, 21}, 94, 0, 656, 369},
                      InsetsCase{"WideNotchShrinksAndShifts", 800, 450, {100, 0, 0, 0}, 100, 28, 700, 394},
                      InsetsCase{"NegativeInsetsCountAsNone", 1920, 1080, {-5, -5, -5, -5}, 0, 0, 1920, 1080}),
    [](const ::testing::TestParamInfo<InsetsCase>& row) { return std::string(row.param.name); });

struct WindowAreaCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    Vector2 min;  // the window's bottom-left corner in reference pixels
    Vector2 max;  // its top-right
};

class LetterboxWindowArea : public ::testing::TestWithParam<WindowAreaCase> {};

// The area includes the bars, so it reaches past the reference screen wherever there is one.
TEST_P(LetterboxWindowArea, TheWholeWindowInReferencePixels) {
    const WindowAreaCase& c = GetParam();
    const Letterbox box = Letterbox::Fit(c.windowWidth, c.windowHeight);
    ExpectNear(box.WindowMinReference(), c.min, "bottom-left");
    ExpectNear(box.WindowMaxReference(), c.max, "top-right");
}

// At 2520 by 1080 the bars are 300 wide at scale 1, which gives -300 to 2220. At 1440 by 1080 the
// scale is 0.75, so bars of 135 window pixels become 180 reference pixels.
INSTANTIATE_TEST_SUITE_P(Letterbox, LetterboxWindowArea,
                         ::testing::Values(WindowAreaCase{"SixteenByNine", 1280, 720, {0, 0}, {1920, 1080}},
                                           WindowAreaCase{"TwentyOneByNine", 2520, 1080, {-300, 0}, {2220, 1080}},
                                           WindowAreaCase{"FourByThree", 1440, 1080, {0, -180}, {1920, 1260}}),
                         [](const ::testing::TestParamInfo<WindowAreaCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(Letterbox, MinimisedWindowStillMapsToFiniteNumbers) {
    // Covers an empty window, a negative width, a single pixel, and insets of 80 on each side that
    // together exceed a window of 100.
    for (const Letterbox& box : {Letterbox::Fit(0, 0), Letterbox::Fit(-5, 100), Letterbox::Fit(1, 1),
                                 Letterbox::Fit(100, 100, {80, 80, 80, 80})}) {
        // A size of at least 1 keeps the mapping from dividing by zero, which would give infinite
        // or undefined positions.
        EXPECT_GE(box.w, 1);
        EXPECT_GE(box.h, 1);
        const Vector2 mapped = box.WindowToReference({0.5f, 0.5f});
        EXPECT_TRUE(std::isfinite(mapped.x) && std::isfinite(mapped.y));
    }
}

}  // namespace
}  // namespace engine
