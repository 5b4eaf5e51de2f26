/*
 * Checks how a RectTransform's anchor, pivot, position, size and scale turn into a screen rect,
 * and how that rect maps to a world position. Place builds one element under a given parent, and
 * the tests compare ScreenRect with numbers worked out for a 1920 by 1080 screen. An axis starts
 * at the parent's origin plus anchor times parent size, adds the position and subtracts pivot
 * times the element's own size. A parent's scale also multiplies the child's offset and size.
 */
#include "support/TestWorld.h"
#include "support/UiScene.h"

#include "engine/input/Camera.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;
using testing_support::UiScene;

namespace {

// The scale has a default, so a case that leaves it out gets an unscaled element.
struct Placement {
    Vector2 anchor;
    Vector2 pivot;
    Vector2 position;
    Vector2 size;
    Vector3 scale{1, 1, 1};
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class RectTransformTest : public ::testing::Test {
protected:
    // The camera is reached through static functions and so outlives a test's world. Resetting it
    // before and after keeps a position set in one test from shifting another's result.
    void SetUp() override { engine::Camera::Reset(); }
    void TearDown() override { engine::Camera::Reset(); }

    // The new object becomes a child of the given parent. Scale goes on the object's transform,
    // while the other values are fields of the RectTransform itself.
    RectTransform& Place(GameObject& parent, const std::string& name, const Placement& p) {
        GameObject& object = world.Spawn(name, &parent);
        object.transform().setLocalScale(p.scale);
        auto& rect = world.Add<RectTransform>(object);
        rect.anchor = p.anchor;
        rect.pivot = p.pivot;
        rect.anchoredPosition = p.position;
        rect.size = p.size;
        return rect;
    }

    TestWorld world;
    UiScene ui{world};
    GameObject& canvas = ui.AddCanvas("Canvas");
};

struct NestedCase {
    const char* name;
    Placement panel;
    Placement child;
    Rect panelRect;
    Rect childRect;
};

void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.name; }

class NestedRectTest : public RectTransformTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedRectTest, ScreenRectFollowsTheParentRects) {
    const NestedCase& c = GetParam();
    RectTransform& panel = Place(canvas, "Panel", c.panel);
    RectTransform& child = Place(panel.gameObject(), "Child", c.child);
    ExpectRect(panel.ScreenRect(), c.panelRect);
    ExpectRect(child.ScreenRect(), c.childRect);
}

// In CornerAnchors the panel's x is 1920 - 10 - 400 = 1510 and its y is 1080 - 10 - 200 = 870; the
// child adds (20, 30). In the scaled parent case the panel ends at x = 900, the child's offset of
// -10 doubles to -20 and its width of 50 to 100, giving 900 - 20 - 100 = 780. The scaled child
// keeps its centre at (960, 540), so a 50 by 25 rect starts at (935, 527.5).
INSTANTIATE_TEST_SUITE_P(Cases, NestedRectTest,
                         ::testing::Values(NestedCase{"CornerAnchors",
                                                      {{1, 1}, {1, 1}, {-10, -10}, {400, 200}},
                                                      {{0, 0}, {0, 0}, {20, 30}, {50, 40}},
                                                      {1510, 870, 400, 200},
                                                      {1530, 900, 50, 40}},
                                           NestedCase{"CentredPivots",
                                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}},
                                                      {{0.5f, 0}, {0.5f, 0.5f}, {0, 10}, {100, 20}},
                                                      {760, 440, 400, 200},
                                                      {910, 440, 100, 20}},
                                           NestedCase{"ScaledParentScalesTheChildAndItsOffset",
                                                      {{0, 0}, {0, 0}, {100, 100}, {400, 200}, {2, 2, 1}},
                                                      {{1, 1}, {1, 1}, {-10, -10}, {50, 40}},
                                                      {100, 100, 800, 400},
                                                      {780, 400, 100, 80}},
                                           NestedCase{"ScaledChildGrowsAboutItsPivot",
                                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}},
                                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f, 1}},
                                                      {760, 440, 400, 200},
                                                      {935, 527.5f, 50, 25}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Group has no RectTransform, so the child must anchor to the panel above it. The panel starts at
// x = 1620 and is 300 high, which puts the child at (1620, 300 - 10).
TEST_F(RectTransformTest, AnObjectWithoutARectBetweenTwoRectsIsSkipped) {
    RectTransform& panel = Place(canvas, "Panel", {{1, 0}, {1, 0}, {0, 0}, {300, 300}});
    GameObject& group = world.Spawn("Group", &panel.gameObject());
    RectTransform& child = Place(group, "Child", {{0, 1}, {0, 1}, {0, 0}, {10, 10}});
    ExpectRect(child.ScreenRect(), {1620, 290, 10, 10});
}

TEST_F(RectTransformTest, ARootCanvasRectSpansTheScreenWhateverItsSize) {
    // Were this size used, the child would end at 100 instead of at the screen's far corner. The
    // expected 1910 and 1070 are the screen size less the child's 10.
    world.Add<RectTransform>(canvas).size = {100, 100};
    RectTransform& child = Place(canvas, "Child", {{1, 1}, {1, 1}, {0, 0}, {10, 10}});
    ExpectRect(child.ScreenRect(), {1910, 1070, 10, 10});
}

TEST_F(RectTransformTest, WorldPositionIsTheRectCentreSeenThroughTheCamera) {
    // The rect starts at (960 + 520, 540 + 250) = (1480, 790), and its centre is (1500, 810). That
    // is (540, 270) from the screen's centre and must give (10, 5), or 54 pixels to a world unit.
    RectTransform& label = Place(canvas, "Label", {{0.5f, 0.5f}, {0, 0}, {520, 250}, {40, 40}});
    EXPECT_EQ(label.WorldPosition(), (Vector3{10, 5, 0}));
    // Moving the camera shifts the world point by the same amount, though the label stays put on
    // the screen.
    engine::Camera::SetPosition({2, 1});
    EXPECT_EQ(label.WorldPosition(), (Vector3{12, 6, 0}));
}

}  // namespace
