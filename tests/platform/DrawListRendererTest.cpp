/*
 * Renders small scenes in software and reads pixels back to check where pictures and text land,
 * what covers what and how many draw calls are used. A SoftwareScene holds the world, its canvases
 * and the renderer; tests add objects, call Draw and then probe by world point, canvas reference
 * pixel or window pixel. Colours are compared through Near, so the probes sit a little away from
 * edges. The tests on DrawPathTest run once for each way of sending pictures, which must give the
 * same image.
 */
#include "SoftwareScene.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vector2;
using platform_tests::kBackground;
using platform_tests::kBlue;
using platform_tests::kGreen;
using platform_tests::kPlaceholderGrey;
using platform_tests::kRed;
using platform_tests::Near;
using platform_tests::Rgb;
using platform_tests::SoftwareScene;

namespace {

struct Probe {
    Vector2 point;
    Rgb expected;
};

// Moves on by one character after a hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class DrawListRendererTest : public ::testing::Test {
protected:
    SoftwareScene scene;
};

TEST_F(DrawListRendererTest, SpriteCoversItsBoxAtItsWorldPosition) {
    // The box spans x 4 to 6 and y 2.5 to 3.5. The probes lie just inside and just outside it, and
    // the mirrored point (-5, -3) would turn red if both axes were reversed.
    scene.Sprite("red", {5.0f, 3.0f}, {2.0f, 1.0f});
    scene.Draw();
    const std::vector<Probe> probes{
        {{5.0f, 3.0f}, kRed},        {{5.9f, 3.4f}, kRed},        {{4.1f, 2.6f}, kRed},
        {{6.2f, 3.0f}, kBackground}, {{5.0f, 3.7f}, kBackground}, {{-5.0f, -3.0f}, kBackground},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(Near(scene.AtWorld(probe.point), probe.expected))
            << "at " << probe.point.x << ", " << probe.point.y;
    }
}

TEST_F(DrawListRendererTest, ObjectScaleAndTintReachThePicture) {
    engine::SpriteRenderer& sprite = scene.Sprite("white", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Scale turns the 1 by 1 box into 4 by 2, so it reaches 2 units sideways and 1 up: 1.8 and 0.8
    // are inside, 1.3 is not. The white picture takes the tint as its own colour.
    sprite.transform().setLocalScale({4.0f, 2.0f, 1.0f});
    sprite.color = {0.0f, 1.0f, 0.0f, 1.0f};
    scene.Draw();
    EXPECT_TRUE(Near(scene.AtWorld({1.8f, 0.0f}), kGreen));
    EXPECT_TRUE(Near(scene.AtWorld({0.0f, 0.8f}), kGreen));
    EXPECT_TRUE(Near(scene.AtWorld({0.0f, 1.3f}), kBackground));
}

// halves.svg is red on its left half and blue on its right half.
struct PoseCase {
    const char* name;
    engine::Vector3 euler;
    bool flipX;
    bool flipY;
    Vector2 blueSide;  // where the blue half shows, from the centre
};

void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.name; }

class SpritePoseTest : public ::testing::TestWithParam<PoseCase> {
protected:
    SoftwareScene scene;
};

TEST_P(SpritePoseTest, ShowsTheRightHalfWhereThePoseTurnsIt) {
    const PoseCase& pose = GetParam();
    engine::SpriteRenderer& sprite = scene.Sprite("halves", {0.0f, 0.0f}, {4.0f, 4.0f});
    sprite.transform().setLocalEulerAngles(pose.euler);
    sprite.flipX = pose.flipX;
    sprite.flipY = pose.flipY;
    scene.Draw();
    EXPECT_TRUE(Near(scene.AtWorld(pose.blueSide), kBlue));
    // The point opposite must be red, which rules out a picture that is blue throughout.
    EXPECT_TRUE(Near(scene.AtWorld(pose.blueSide * -1.0f), kRed));
}

// The last row fixes the order of operations. The flip moves blue from (1.2, 0) to (-1.2, 0), and
// the quarter turn then takes it to (0, -1.2); turning first and mirroring afterwards would leave
// it at (0, 1.2).
INSTANTIATE_TEST_SUITE_P(Poses, SpritePoseTest,
                         ::testing::Values(PoseCase{"upright", {0, 0, 0}, false, false, {1.2f, 0.0f}},
                                           PoseCase{"quarterTurnLeft", {0, 0, 90}, false, false, {0.0f, 1.2f}},
                                           PoseCase{"quarterTurnRight", {0, 0, -90}, false, false, {0.0f, -1.2f}},
                                           PoseCase{"flippedX", {0, 0, 0}, true, false, {-1.2f, 0.0f}},
                                           PoseCase{"halfTurnAboutY", {0, 180, 0}, false, false, {-1.2f, 0.0f}},
                                           PoseCase{"flippedXThenQuarterTurn", {0, 0, 90}, true, false, {0.0f, -1.2f}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DrawListRendererTest, MissingSpriteDrawsThePlaceholderAndIsReportedOnce) {
    scene.Sprite("no_such_sprite", {0.0f, 0.0f}, {3.0f, 3.0f});
    // The capture spans both draws, so a report repeated each frame would be counted twice.
    testing::internal::CaptureStderr();
    scene.Draw();
    scene.Draw();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Near(scene.AtWorld({0.0f, 0.0f}), kPlaceholderGrey));
    EXPECT_EQ(Occurrences(report, "sprite 'no_such_sprite'"), 1) << report;
}

TEST_F(DrawListRendererTest, UiDrawsOverTheWorld) {
    engine::SpriteRenderer& backdrop = scene.Sprite("red", {0.0f, 0.0f}, {30.0f, 18.0f});
    // The sprite gets a high order in a layer named like the UI and the canvas a negative one; the
    // panel must still win, because canvases are drawn after the world whatever the sorting
    // values.
    backdrop.sortingLayerName = "UI";
    backdrop.sortingOrder = 1000;
    engine::GameObject& canvas = scene.ui.AddCanvas("Canvas", -10);
    engine::Image& panel = scene.ui.AddImage(canvas, "Panel", 860, 440, 200, 200);
    panel.color = {0.0f, 0.0f, 1.0f, 1.0f};
    scene.Draw();
    EXPECT_TRUE(Near(scene.AtReference({960, 540}), kBlue));
    EXPECT_TRUE(Near(scene.AtReference({700, 540}), kRed));
}

TEST_F(DrawListRendererTest, ImageFillDrawsOnlyItsLeftPart) {
    engine::GameObject& canvas = scene.ui.AddCanvas("Canvas");
    engine::Image& bar = scene.ui.AddImage(canvas, "Bar", 400, 500, 800, 100);
    bar.color = {0.0f, 1.0f, 0.0f, 1.0f};
    // A quarter of 800 pixels from x 400 ends the fill at 600, between the probes at 580 and 620.
    bar.fillAmount = 0.25f;
    scene.Draw();
    EXPECT_TRUE(Near(scene.AtReference({420, 550}), kGreen));
    EXPECT_TRUE(Near(scene.AtReference({580, 550}), kGreen));
    EXPECT_TRUE(Near(scene.AtReference({620, 550}), kBackground));
    EXPECT_TRUE(Near(scene.AtReference({1150, 550}), kBackground));
}

TEST_F(DrawListRendererTest, TransparentItemsLeaveWhatIsBelow) {
    scene.Sprite("red", {0.0f, 0.0f}, {4.0f, 4.0f});
    engine::GameObject& canvas = scene.ui.AddCanvas("Canvas");
    // Fully transparent, yet it covers the whole canvas; the right-hand probe shows that it leaves
    // the red below untouched.
    scene.ui.AddImage(canvas, "Clear", 0, 0, 1920, 1080).color = {0.0f, 0.0f, 1.0f, 0.0f};
    engine::Image& half = scene.ui.AddImage(canvas, "Half", 0, 0, 960, 1080);
    half.color = {0.0f, 0.0f, 1.0f, 0.5f};
    scene.Draw();
    EXPECT_TRUE(Near(scene.AtWorld({1.0f, 0.0f}), kRed));
    // Half blue over red leaves half of each: 0.5 x 255 rounds to 128.
    EXPECT_TRUE(Near(scene.AtWorld({-1.0f, 0.0f}), Rgb{128, 0, 128}));
}

// Targets that are not 16:9 have margins beside or above the view: scenery
// and full-screen dims reach the window's edges, play objects are cut at the
// view's edge, and nothing is black.
struct MarginsCase {
    const char* name;
    int width;
    int height;
    std::vector<Vector2> marginPoints;  // window pixels
    Vector2 inside;
};

void PrintTo(const MarginsCase& c, std::ostream* out) { *out << c.name; }

class MarginsTest : public ::testing::TestWithParam<MarginsCase> {
protected:
    // Draws the scene itself, so callers must finish it first; their probes afterwards read the
    // same picture.
    void ExpectMargins(SoftwareScene& scene, Rgb expected) {
        scene.Draw();
        for (const Vector2& point : GetParam().marginPoints) {
            EXPECT_TRUE(Near(scene.AtWindow(point), expected)) << "at " << point.x << ", " << point.y;
        }
    }
};

TEST_P(MarginsTest, PlayObjectsStayInsideTheView) {
    const MarginsCase& margins = GetParam();
    SoftwareScene scene(margins.width, margins.height);
    // Far larger than the view in both directions, so only clipping can keep red out of the
    // margins.
    scene.Sprite("red", {0.0f, 0.0f}, {200.0f, 200.0f});
    ExpectMargins(scene, kBackground);
    EXPECT_TRUE(Near(scene.AtWindow(margins.inside), kRed));
}

TEST_P(MarginsTest, SceneryReachesTheWindowsEdges) {
    const MarginsCase& margins = GetParam();
    SoftwareScene scene(margins.width, margins.height);
    scene.Sprite("red", {0.0f, 0.0f}, {200.0f, 200.0f}).scenery = true;
    // The green play object is added after the scenery and is just as large, so green covers the
    // view and red is left only in the margins.
    scene.Sprite("white", {0.0f, 0.0f}, {200.0f, 200.0f}).color = {0.0f, 1.0f, 0.0f, 1.0f};
    ExpectMargins(scene, kRed);
    EXPECT_TRUE(Near(scene.AtWindow(margins.inside), kGreen));
}

TEST_P(MarginsTest, AFullScreenDimCoversTheMarginsToo) {
    const MarginsCase& margins = GetParam();
    SoftwareScene scene(margins.width, margins.height);
    engine::GameObject& canvas = scene.ui.AddCanvas("Canvas");
    scene.ui.AddImage(canvas, "Dim", 0, 0, 1920, 1080).color = {0.0f, 0.0f, 1.0f, 1.0f};
    // The panel sticks out 100 pixels on both sides but is only 200 high, so it is not a
    // full-screen dim and must be cut at the view's edge. In the wide window the margin point (5,
    // 200) lies at the panel's height and must still be blue.
    engine::Image& panel = scene.ui.AddImage(canvas, "Panel", -100, 400, 2120, 200);
    panel.color = {0.0f, 1.0f, 0.0f, 1.0f};
    ExpectMargins(scene, kBlue);
    EXPECT_TRUE(Near(scene.AtReference({5, 500}), kGreen));
}

// The points hug the view's edge. A 600 by 600 window holds a view 337.5 high with margins of
// 131.25, so y 125 is just outside it. At 1200 by 400 the view is about 711 wide with margins of
// about 244, so x 240 is outside. At 400 by 1000 the view is 225 high, from 387.5 to 612.5, so 380
// and 620 are outside.
INSTANTIATE_TEST_SUITE_P(
    Targets, MarginsTest,
    ::testing::Values(MarginsCase{"square", 600, 600, {{300, 5}, {5, 125}, {595, 590}}, {300, 300}},
                      MarginsCase{"wide", 1200, 400, {{5, 200}, {240, 5}, {1195, 395}}, {600, 200}},
                      MarginsCase{"tall", 400, 1000, {{200, 10}, {200, 380}, {200, 620}, {200, 990}}, {200, 500}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LetterboxFullTarget, ASixteenByNineTargetHasNoBars) {
    SoftwareScene scene(640, 360);
    scene.Sprite("red", {0.0f, 0.0f}, {200.0f, 200.0f});
    scene.Draw();
    // The outermost pixels are 639 and 359; a bar even one pixel wide would show the background in
    // a corner.
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{639, 0}, Vector2{0, 359}, Vector2{639, 359}}) {
        EXPECT_TRUE(Near(scene.AtWindow(corner), kRed)) << "at " << corner.x << ", " << corner.y;
    }
}

// "\u2588" is a full block: its glyph is a solid box, so where it lands is
// easy to read back.
constexpr const char* kBlock = "\u2588\u2588";

struct AnchorCase {
    const char* name;
    engine::TextAnchor anchor;
    Vector2 covered;  // reference pixels
    // A spot where a different alignment would put the text, so a label that ignores its alignment
    // fails.
    Vector2 uncovered;
};

void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.name; }

class UiTextAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// The label's rect is (200, 200) to (1720, 880).
TEST_P(UiTextAnchorTest, TextSitsInItsRectAsItsAlignmentSays) {
    const AnchorCase& c = GetParam();
    SoftwareScene scene;
    engine::GameObject& canvas = scene.ui.AddCanvas("Canvas");
    auto& label = scene.world.Add<engine::Text>(scene.ui.AddElement(canvas, "Label", 200, 200, 1520, 680));
    label.text = kBlock;
    label.fontSize = 160;
    label.color = {0.0f, 1.0f, 0.0f, 1.0f};
    label.alignment = c.anchor;
    scene.Draw();
    EXPECT_TRUE(Near(scene.AtReference(c.covered), kGreen));
    EXPECT_TRUE(Near(scene.AtReference(c.uncovered), kBackground));
}

// Reference y grows upwards, so the upper row is covered at 820, near the rect's top at 880, and
// the lower one at 260, near its bottom at 200. The left and right rows probe 40 pixels inside the
// rect's sides.
INSTANTIATE_TEST_SUITE_P(
    Anchors, UiTextAnchorTest,
    ::testing::Values(AnchorCase{"middleLeft", engine::TextAnchor::MiddleLeft, {240, 540}, {960, 540}},
                      AnchorCase{"middleCenter", engine::TextAnchor::MiddleCenter, {960, 540}, {240, 540}},
                      AnchorCase{"middleRight", engine::TextAnchor::MiddleRight, {1680, 540}, {960, 540}},
                      AnchorCase{"upperCenter", engine::TextAnchor::UpperCenter, {960, 820}, {960, 260}},
                      AnchorCase{"lowerCenter", engine::TextAnchor::LowerCenter, {960, 260}, {960, 820}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DrawListRendererTest, WorldTextSitsWithItsAnchorAtItsPosition) {
    engine::GameObject& object = scene.world.Spawn("Label");
    object.transform().setLocalPosition({-6.0f, 2.0f, 0.0f});
    auto& mesh = scene.world.Add<engine::TextMesh>(object);
    mesh.text = kBlock;
    mesh.fontSize = 30;  // three world units a line
    mesh.color = {0.0f, 1.0f, 0.0f, 1.0f};
    // The text grows right and up from (-6, 2), so a point one unit in both ways is covered and
    // points one unit to the left are not. A centred anchor would cover the left ones too.
    mesh.anchor = engine::TextAnchor::LowerLeft;
    scene.Draw();
    EXPECT_TRUE(Near(scene.AtWorld({-5.0f, 3.0f}), kGreen));
    EXPECT_TRUE(Near(scene.AtWorld({-7.0f, 1.0f}), kBackground));
    EXPECT_TRUE(Near(scene.AtWorld({-7.0f, 3.0f}), kBackground));
}

using Path = platform::DrawListRenderer::Path;

class DrawPathTest : public ::testing::TestWithParam<Path> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so a member initialiser may read
    // it.
    SoftwareScene scene{960, 540, GetParam()};
};

// A picture in parts (the frame's opaque sides and its hole), a plain one
// and a filled bar come out the same whichever way they are sent.
TEST_P(DrawPathTest, DrawsPicturesWhereTheyBelong) {
    // The frame spans x -12 to -4, so -11.5 is on its side, -8 in its hole and -12.5 outside. The
    // bar's fill ends at 400 + 0.5 x 800 = 800, between 780 and 820.
    scene.Sprite("frame", {-8.0f, 0.0f}, {8.0f, 8.0f});
    scene.Sprite("red", {8.0f, 3.0f}, {2.0f, 1.0f});
    engine::GameObject& canvas = scene.ui.AddCanvas("Canvas");
    engine::Image& bar = scene.ui.AddImage(canvas, "Bar", 400, 100, 800, 100);
    bar.color = {0.0f, 1.0f, 0.0f, 1.0f};
    bar.fillAmount = 0.5f;
    scene.Draw();
    const std::vector<std::pair<Vector2, Rgb>> worldProbes{{{-11.5f, 0.0f}, kRed},       {{-8.0f, 3.5f}, kRed},
                                                           {{-8.0f, 0.0f}, kBackground}, {{8.0f, 3.0f}, kRed},
                                                           {{9.2f, 3.0f}, kBackground},  {{-12.5f, 0.0f}, kBackground}};
    for (const auto& [point, expected] : worldProbes) {
        EXPECT_TRUE(Near(scene.AtWorld(point), expected)) << "at " << point.x << ", " << point.y;
    }
    EXPECT_TRUE(Near(scene.AtReference({420, 150}), kGreen));
    EXPECT_TRUE(Near(scene.AtReference({780, 150}), kGreen));
    EXPECT_TRUE(Near(scene.AtReference({820, 150}), kBackground));
}

TEST_P(DrawPathTest, ItemsOutsideTheViewAreNotDrawn) {
    scene.Sprite("red", {0.0f, 0.0f}, {2.0f, 2.0f});
    scene.Sprite("red", {40.0f, 0.0f}, {2.0f, 2.0f});
    scene.Sprite("red", {0.0f, -25.0f}, {2.0f, 2.0f});
    // Turned, its corner reaches into the view although its centre is out.
    scene.Sprite("red", {-18.5f, 0.0f}, {2.0f, 2.0f}).transform().setLocalEulerAngles({0, 0, 45});
    scene.Draw();
    // Counts the centre sprite and the turned one; the other two are skipped before anything is
    // sent.
    EXPECT_EQ(scene.renderer.picturesDrawn(), 2);
}

// A picture covering the view replaces the background colour; where it is
// see-through, the background still shows.
TEST_P(DrawPathTest, APictureOverTheWholeViewShowsTheBackgroundThroughItsHoles) {
    // Reaches 20 units sideways and 12 up, past the view, so the renderer may take it as covering
    // everything. The hole must still show the cleared background and not leftover pixels.
    scene.Sprite("frame", {0.0f, 0.0f}, {40.0f, 24.0f});
    scene.Draw();
    EXPECT_TRUE(Near(scene.AtWorld({0.0f, 0.0f}), kBackground));
    EXPECT_TRUE(Near(scene.AtWorld({-17.0f, 9.5f}), kRed));
}

// The covering picture is left out under opaque pictures, and only there.
TEST_P(DrawPathTest, APictureOverTheWholeViewShowsAroundOpaqueOnesOverIt) {
    scene.Sprite("red", {0.0f, 0.0f}, {40.0f, 24.0f});
    // The blue box spans x -2 to 4 and y -4 to 0. Probes sit 0.2 inside its corners and 0.3
    // outside its sides, so leaving out too much of the red below shows up as a gap.
    scene.Sprite("", {1.0f, -2.0f}, {6.0f, 4.0f}).color = {0.0f, 0.0f, 1.0f, 1.0f};
    scene.Draw();
    const std::vector<std::pair<Vector2, Rgb>> probes{
        {{1.0f, -2.0f}, kBlue}, {{-1.8f, -0.2f}, kBlue}, {{3.8f, -3.8f}, kBlue},
        {{-2.3f, -2.0f}, kRed}, {{4.3f, -2.0f}, kRed},   {{1.0f, 0.3f}, kRed},
        {{1.0f, -4.3f}, kRed},  {{-17.0f, 9.5f}, kRed},  {{17.0f, -9.5f}, kRed}};
    for (const auto& [point, expected] : probes) {
        EXPECT_TRUE(Near(scene.AtWorld(point), expected)) << "at " << point.x << ", " << point.y;
    }
}

// A picture with one colour a row is kept one texel wide: stretched, it
// still fills its box, reaching past the view's sides, and no further.
TEST_P(DrawPathTest, APictureWithOneColourARowFillsItsWholeBox) {
    scene.Sprite("bands", {0.0f, 0.0f}, {40.0f, 20.0f});
    // The small copy spans y 1 to 5 and changes colour at 3, while the large one changes at 0. At
    // y 1.5 the small one is therefore blue where the large one, probed at x -3, is green.
    scene.Sprite("bands", {8.0f, 3.0f}, {4.0f, 4.0f});
    scene.Draw();
    const std::vector<std::pair<Vector2, Rgb>> probes{
        {{-17.5f, 5.0f}, kGreen}, {{0.0f, 5.0f}, kGreen},  {{17.5f, 5.0f}, kGreen},
        {{-17.5f, -5.0f}, kBlue}, {{17.5f, -5.0f}, kBlue}, {{8.0f, 4.5f}, kGreen},
        {{8.0f, 1.5f}, kBlue},    {{-3.0f, 1.5f}, kGreen}, {{-3.0f, -1.5f}, kBlue}};
    for (const auto& [point, expected] : probes) {
        EXPECT_TRUE(Near(scene.AtWorld(point), expected)) << "at " << point.x << ", " << point.y;
    }
}

// Stretched past the view's sides, a picture still shows each part where it
// belongs: the halves meet at its centre.
TEST_P(DrawPathTest, AStretchedPictureReachingPastTheViewKeepsItsParts) {
    // The box runs from x -22 to 22, beyond the view on both sides. If cutting it to the view
    // squeezed the whole picture into the visible part unevenly, the colours would not meet at x
    // 0, between the probes at -0.4 and 0.4.
    scene.Sprite("halves", {0.0f, 0.0f}, {44.0f, 10.0f});
    scene.Draw();
    const std::vector<std::pair<Vector2, Rgb>> probes{{{-17.5f, 0.0f}, kRed},      {{-0.4f, 4.0f}, kRed},
                                                      {{0.4f, -4.0f}, kBlue},      {{17.5f, 0.0f}, kBlue},
                                                      {{0.0f, 5.6f}, kBackground}, {{0.0f, -5.6f}, kBackground}};
    for (const auto& [point, expected] : probes) {
        EXPECT_TRUE(Near(scene.AtWorld(point), expected)) << "at " << point.x << ", " << point.y;
    }
}

// Both values run through the same probes, so a change to one path alone shows up as a failure
// under its name.
INSTANTIATE_TEST_SUITE_P(Paths, DrawPathTest, ::testing::Values(Path::Copies, Path::Geometry),
                         [](const auto& row) { return row.param == Path::Copies ? "copies" : "geometry"; });

// One after another with one texture, pictures go in one call whatever their
// colour; a see-through one needs blending, so it goes on its own.
TEST(DrawPathBatching, PicturesSharingATextureAndBlendingGoInOneCall) {
    SoftwareScene scene(960, 540, Path::Geometry);
    // The three sprites share one white texture and differ only in tint, which travels with the
    // geometry and need not split the call.
    scene.Sprite("white", {-4.0f, 0.0f}, {2.0f, 2.0f}).color = {1.0f, 0.0f, 0.0f, 1.0f};
    scene.Sprite("white", {0.0f, 0.0f}, {2.0f, 2.0f}).color = {0.0f, 1.0f, 0.0f, 1.0f};
    scene.Sprite("white", {4.0f, 0.0f}, {2.0f, 2.0f}).color = {0.0f, 0.0f, 1.0f, 1.0f};
    scene.Draw();
    EXPECT_EQ(scene.renderer.picturesDrawn(), 3);
    EXPECT_EQ(scene.renderer.pictureCalls(), 1);
    EXPECT_TRUE(Near(scene.AtWorld({-4.0f, 0.0f}), kRed));
    EXPECT_TRUE(Near(scene.AtWorld({0.0f, 0.0f}), kGreen));
    EXPECT_TRUE(Near(scene.AtWorld({4.0f, 0.0f}), kBlue));

    scene.Sprite("white", {8.0f, 0.0f}, {2.0f, 2.0f}).color = {1.0f, 1.0f, 1.0f, 0.5f};
    scene.Draw();
    // The counter covers only the latest draw: one call for the three opaque sprites and one for
    // the see-through one. A running total would read 3.
    EXPECT_EQ(scene.renderer.pictureCalls(), 2);
}

}  // namespace
