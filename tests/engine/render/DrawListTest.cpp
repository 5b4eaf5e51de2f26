/*
 * Builds draw lists from small worlds and checks which objects appear, in what order, and what
 * each DrawItem carries. The fixture's helpers put sprites and texts into a TestWorld, UiScene
 * adds canvas elements, and DrawList::Build turns the world into items sorted from bottom to top.
 * World items come first and worldCount() marks where they end; the canvas items follow. The pose
 * tests reuse the fixture with one parameter row per rotation, scale or flip.
 */
#include "support/TestWorld.h"
#include "support/UiScene.h"

#include "engine/core/Objects.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

using engine::DrawItem;
using engine::DrawKind;
using engine::DrawList;
using engine::GameObject;
using engine::Quaternion;
using engine::SpriteRenderer;
using engine::TextMesh;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;
using testing_support::UiScene;
using Names = std::vector<std::string>;

namespace {

// Each test gets a fresh world, UI scene and draw list. Tests first fill the world through the
// helpers, then build once and look at the items, so nothing is drawn until a Build call.
class DrawListTest : public ::testing::Test {
protected:
    // The name doubles as the sprite's value, which lets Build() report items by the names the
    // test chose. The renderer is returned so that a test can go on to change its flags, object or
    // transform.
    SpriteRenderer& Sprite(const std::string& name, const std::string& layer = "Default", int order = 0,
                           GameObject* parent = nullptr) {
        auto& renderer = world.Add<SpriteRenderer>(world.Spawn(name, parent));
        renderer.sprite = name;
        renderer.sortingLayerName = layer;
        renderer.sortingOrder = order;
        return renderer;
    }

    // The text serves as object name and shown text alike, so a text can stand beside sprites in
    // an expected list.
    TextMesh& Words(const std::string& text, const std::string& layer, int order) {
        auto& mesh = world.Add<TextMesh>(world.Spawn(text));
        mesh.text = text;
        mesh.sortingLayerName = layer;
        mesh.sortingOrder = order;
        return mesh;
    }

    // What each item shows, bottom first.
    Names Build() {
        // Rebuilds the list from the world as it is now, then names each item by its sprite or,
        // where that is empty, by its text. Tests that compare names must therefore give every
        // image a sprite.
        list.Build(world.engine().world());
        Names names;
        for (const DrawItem& item : list.items()) names.emplace_back(item.sprite.empty() ? item.text : item.sprite);
        return names;
    }

    TestWorld world;
    // Constructed from world, so it has to stay declared after it.
    UiScene ui{world};
    DrawList list;
};

// Layer decides first, then order, then creation. Background holds b and f, both at order 5, so
// the earlier b is lower. Default holds d (-1), e (0, since an unknown layer counts as Default),
// then c and h (both 1, in creation order). Foreground's a follows, and g is last because its
// layer outweighs its order of -100. Sprites and texts share this one ordering.
TEST_F(DrawListTest, WorldItemsSortByLayerThenOrderThenCreation) {
    Sprite("a", "Foreground", 0);
    Sprite("b", "Background", 5);
    Sprite("c", "Default", 1);
    Sprite("d", "Default", -1);
    Sprite("e", "NoSuchLayer", 0);
    Words("f", "Background", 5);
    Sprite("g", "UI", -100);
    Sprite("h", "Default", 1);
    EXPECT_EQ(Build(), (Names{"b", "f", "d", "e", "c", "h", "a", "g"}));
    EXPECT_EQ(list.worldCount(), 8u);
}

// Every item but "shown" fails for a different reason: its own object is inactive, its parent is
// inactive, its component is disabled, or its object is destroyed. No frame runs between Destroy
// and Build, so a destroyed object has to drop out at once.
TEST_F(DrawListTest, OnlyActiveEnabledLiveItemsAreDrawn) {
    Sprite("shown");
    Sprite("hidden").gameObject().SetActive(false);
    SpriteRenderer& parent = Sprite("hiddenParent");
    // This child stays active itself; only the parent is switched off, so the check has to take in
    // the ancestors.
    Sprite("underHiddenParent", "Default", 0, &parent.gameObject());
    parent.gameObject().SetActive(false);
    Sprite("disabled").setEnabled(false);
    engine::Destroy(Sprite("destroyed").gameObject());
    Words("words", "Default", 0).setEnabled(false);
    EXPECT_EQ(Build(), (Names{"shown"}));
}

// The given list lacks Default, which is then put at the bottom, so "plain" comes first. The
// layers are set after the sprites exist, so ranks must be taken when the list is built and not
// when a renderer gets its layer name.
TEST_F(DrawListTest, CustomLayersReorderTheWorld) {
    Sprite("front", "Front");
    Sprite("back", "Back");
    Sprite("plain");
    world.engine().sortingLayers().Set({"Back", "Front"});
    EXPECT_EQ(Build(), (Names{"plain", "back", "front"}));
}

// Canvas order beats creation order: Bottom (1) is drawn before Top (2) although Top was made
// first. Within a canvas a parent comes before its children and a whole subtree before the next
// sibling, giving b1, b1child, b2.
TEST_F(DrawListTest, UiComesAfterTheWorldCanvasByCanvasInHierarchyOrder) {
    GameObject& top = ui.AddCanvas("Top", 2);
    ui.AddImage(top, "t1", 0, 0, 10, 10).sprite = "t1";
    GameObject& bottom = ui.AddCanvas("Bottom", 1);
    engine::Image& b1 = ui.AddImage(bottom, "b1", 0, 0, 10, 10);
    b1.sprite = "b1";
    world.Add<engine::Text>(ui.AddElement(b1.gameObject(), "b1child", 0, 0, 5, 5)).text = "b1child";
    ui.AddImage(b1.gameObject(), "b1hidden", 0, 0, 5, 5).gameObject().SetActive(false);
    ui.AddImage(bottom, "b2", 0, 0, 10, 10).sprite = "b2";
    // Spawned directly instead of through the UI helpers, this image has no rect to be placed by
    // and is left out of the list.
    world.Add<engine::Image>(world.Spawn("noRect", &bottom)).sprite = "noRect";
    // Even the top layer with a high order stays below every canvas, because world items form a
    // separate first section.
    Sprite("world", "UI", 1000);

    EXPECT_EQ(Build(), (Names{"world", "b1", "b1child", "b2", "t1"}));
    EXPECT_EQ(list.worldCount(), 1u);
}

// Rects add up through the parents: the label at (10, 5) inside the bar at (100, 200) lands at
// (110, 205). The fill amount of 1.5 comes out limited to 1.
TEST_F(DrawListTest, UiItemsCarryTheirRectColourFillAndText) {
    GameObject& canvas = ui.AddCanvas("Canvas");
    engine::Image& bar = ui.AddImage(canvas, "Bar", 100, 200, 300, 40);
    bar.color = {1, 0, 0, 0.5f};
    bar.fillAmount = 1.5f;
    auto& label = world.Add<engine::Text>(ui.AddElement(bar.gameObject(), "Label", 10, 5, 50, 30));
    label.text = "x3";
    label.fontSize = 48;
    label.alignment = engine::TextAnchor::LowerRight;

    list.Build(world.engine().world());
    ASSERT_EQ(list.items().size(), 2u);
    const DrawItem& image = list.items()[0];
    EXPECT_EQ(image.kind, DrawKind::UiImage);
    EXPECT_FLOAT_EQ(image.rect.x, 100);
    EXPECT_FLOAT_EQ(image.rect.width, 300);
    EXPECT_EQ(image.color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(image.fill, 1.0f);
    const DrawItem& text = list.items()[1];
    EXPECT_EQ(text.kind, DrawKind::UiText);
    EXPECT_EQ(text.text, "x3");
    EXPECT_FLOAT_EQ(text.rect.x, 110);
    EXPECT_FLOAT_EQ(text.rect.y, 205);
    EXPECT_FLOAT_EQ(text.textSize, 48);
    EXPECT_EQ(text.anchor, engine::TextAnchor::LowerRight);
}

// Scenery and images over the whole reference screen fill the window's
// margins; a play sprite and a panel nearly as wide stay inside the view.
TEST_F(DrawListTest, OnlySceneryAndFullScreenImagesDrawOverTheWholeWindow) {
    Sprite("sky", "Default", 0).scenery = true;
    Sprite("bird", "Default", 1);
    GameObject& canvas = ui.AddCanvas("Canvas");
    ui.AddImage(canvas, "dim", 0, 0, 1920, 1080).sprite = "dim";
    // Reaches from -50 to 1970 across and from -50 to 1130 up, so it covers 1920 by 1080 with room
    // to spare. An image need not match the screen exactly to count.
    ui.AddImage(canvas, "sheet", -50, -50, 2020, 1180).sprite = "sheet";
    // Starting at x = 1 leaves one column uncovered, and the band below is one unit short in
    // height. Either gap is enough to keep an image inside the view.
    ui.AddImage(canvas, "panel", 1, 0, 1919, 1080).sprite = "panel";
    ui.AddImage(canvas, "band", 0, 0, 1920, 1079).sprite = "band";

    ASSERT_EQ(Build(), (Names{"sky", "bird", "dim", "sheet", "panel", "band"}));
    std::vector<bool> wholeWindow;
    for (const DrawItem& item : list.items()) wholeWindow.push_back(item.wholeWindow);
    EXPECT_EQ(wholeWindow, (std::vector<bool>{true, false, true, true, false, false}));
}

// The line height follows from both sizes: 0.5 and 40 give 2, which fits characterSize * fontSize
// / 10.
TEST_F(DrawListTest, WorldTextCarriesItsLineHeightInWorldUnits) {
    TextMesh& mesh = Words("Headshot!", "Default", 0);
    mesh.characterSize = 0.5f;
    mesh.fontSize = 40;
    list.Build(world.engine().world());
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].kind, DrawKind::WorldText);
    EXPECT_FLOAT_EQ(list.items()[0].textSize, 2.0f);
}

// One row of the pose test: the rotations in degrees, scale and flip set on the objects, then the
// angle, mirror and scale expected in the draw item.
struct PoseCase {
    const char* name;
    Vector3 parentEuler;
    Vector3 euler;
    Vector3 scale;
    bool flipX;
    float angle;
    bool drawnFlipX;
    Vector2 drawnScale;
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class DrawListPoseTest : public DrawListTest, public ::testing::WithParamInterface<PoseCase> {};

// Angles are compared as directions, so -180 and 180 agree.
void ExpectSameAngle(float actualDegrees, float expectedDegrees) {
    // The remainder lies between -180 and 180, so full turns vanish: 180 against -180 differs by
    // 360, which becomes 0.
    const float difference = std::remainder(actualDegrees - expectedDegrees, 360.0f);
    EXPECT_NEAR(difference, 0.0f, 1e-3f) << actualDegrees << " vs " << expectedDegrees;
}

// A flat item has only an angle, a mirror and a scale, so turns out of the plane must be expressed
// through those. The sprite sits at its parent's origin, hence the expected position is the
// parent's own. In no case may flipY be set.
TEST_P(DrawListPoseTest, RotationsAboutYShowAsAMirror) {
    const PoseCase& c = GetParam();
    GameObject& parent = world.Spawn("Parent");
    parent.transform().setLocalPosition({1, 2, 0});
    parent.transform().setLocalRotation(Quaternion::Euler(c.parentEuler));
    SpriteRenderer& sprite = Sprite("bird", "Default", 0, &parent);
    sprite.flipX = c.flipX;
    sprite.transform().setLocalRotation(Quaternion::Euler(c.euler));
    sprite.transform().setLocalScale(c.scale);

    list.Build(world.engine().world());
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    ExpectSameAngle(item.angle, c.angle);
    EXPECT_EQ(item.flipX, c.drawnFlipX);
    EXPECT_FALSE(item.flipY);
    EXPECT_NEAR(item.scale.x, c.drawnScale.x, 1e-5f);
    EXPECT_NEAR(item.scale.y, c.drawnScale.y, 1e-5f);
    EXPECT_EQ(item.position, (Vector3{1, 2, 0}));
}

// A half turn about Y mirrors the sprite, and under a mirror a tilt runs the other way, so 30
// becomes -30. A sprite already flipped loses its mirror, as two cancel out. A half turn about X
// equals a mirror plus 180 degrees. A scale of -2 becomes a mirror with scale 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListPoseTest,
    ::testing::Values(PoseCase{"Unrotated", {}, {}, {1, 1, 1}, false, 0, false, {1, 1}},
                      PoseCase{"QuarterTurnAboutZ", {}, {0, 0, 90}, {1, 1, 1}, false, 90, false, {1, 1}},
                      PoseCase{
                          "TurnsAddUpThroughTheParent", {0, 0, 90}, {0, 0, 45}, {1, 1, 1}, false, 135, false, {1, 1}},
                      PoseCase{"HalfTurnAboutY", {}, {0, 180, 0}, {1, 1, 1}, false, 0, true, {1, 1}},
                      PoseCase{"HalfTurnAboutYThenTilted", {}, {0, 180, 30}, {1, 1, 1}, false, -30, true, {1, 1}},
                      PoseCase{"ParentFacingTheOtherWay", {0, 180, 0}, {0, 0, 30}, {1, 1, 1}, false, -30, true, {1, 1}},
                      PoseCase{"FlippedSpriteFacingTheOtherWay", {}, {0, 180, 0}, {1, 1, 1}, true, 0, false, {1, 1}},
                      PoseCase{"HalfTurnAboutXIsUpsideDown", {}, {180, 0, 0}, {1, 1, 1}, false, 180, true, {1, 1}},
                      PoseCase{"NegativeScaleFlips", {}, {}, {-2, 3, 1}, false, 0, true, {2, 3}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
