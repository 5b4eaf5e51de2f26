/*
 * Checks the engine's answer to whether a touch or the pointer lies over the UI. The first suite
 * runs a table of queued inputs against one canvas holding an image and a label. The second builds
 * a tangled tree and compares the answer with a UI raycast at points across a 1920 by 1080 area.
 * In both, input is queued first, BeginTick then makes it current, and the static query is asked
 * last.
 */
#include "support/TestWorld.h"
#include "support/UiScene.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

using engine::InputSystem;
using engine::Vector2;
using testing_support::TestWorld;
using testing_support::UiScene;

namespace {

// The points belong to the rects built in the fixture: 150, 150 is inside the panel that spans 100
// to 300 on both axes, and 650, 150 is inside the label that spans 600 to 800 across. Moving a
// rect means moving its point.
constexpr Vector2 kOnImage{150, 150};
constexpr Vector2 kOnLabel{650, 150};
constexpr Vector2 kOnNothing{1500, 800};

// A row holds the input to queue and the expected answer. The input is a function, so a row can
// queue nothing, one event or several.
struct PointerCase {
    const char* name;
    std::function<void(InputSystem&)> queue;
    bool overUi;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerOverUiTest : public ::testing::TestWithParam<PointerCase> {
protected:
    PointerOverUiTest() {
        engine::GameObject& canvas = ui.AddCanvas("Canvas");
        ui.AddImage(canvas, "Panel", 100, 100, 200, 200);
        // The text keeps its default raycastTarget, and the label row relies on that default
        // letting touches through.
        world.Add<engine::Text>(ui.AddElement(canvas, "Label", 600, 100, 200, 200));
    }

    // The world is declared before the scene helper because the helper is built from it and must
    // be destroyed first.
    TestWorld world;
    UiScene ui{world};
};

TEST_P(PointerOverUiTest, IsTrueOnlyWhenATouchOrThePointerIsOverATarget) {
    InputSystem& input = world.engine().input();
    GetParam().queue(input);
    input.BeginTick();
    EXPECT_EQ(engine::Ui::IsPointerOverUi(), GetParam().overUi);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerOverUiTest,
    ::testing::Values(
        PointerCase{"NoTouchNoPointer", [](InputSystem&) {}, false},
        PointerCase{"TouchOverAnImage", [](InputSystem& in) { in.QueueTouchDown(0, kOnImage); }, true},
        PointerCase{"TouchOverALabelThatLetsTouchesThrough", [](InputSystem& in) { in.QueueTouchDown(0, kOnLabel); },
                    false},
        PointerCase{"TouchOverNothing", [](InputSystem& in) { in.QueueTouchDown(0, kOnNothing); }, false},
        PointerCase{"SecondTouchOverAnImage",
                    [](InputSystem& in) {
                        // The first finger misses and the second hits, so a query that looked at
                        // the first touch alone would fail this row.
                        in.QueueTouchDown(0, kOnNothing);
                        in.QueueTouchDown(1, kOnImage);
                    },
                    true},
        PointerCase{"PointerHoveringOverAnImage", [](InputSystem& in) { in.QueuePointerMove(kOnImage); }, true},
        PointerCase{"PointerHoveringOverNothing", [](InputSystem& in) { in.QueuePointerMove(kOnNothing); }, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Trees where a target's place depends on more than its own rect: scaled and
// rect-less parents, nested canvases, a disabled canvas, a canvas with no rect
// of its own under an element.
class PointerOverUiAgreementTest : public ::testing::Test {
protected:
    PointerOverUiAgreementTest() {
        engine::GameObject& root = ui.AddCanvas("Root", 1);
        engine::GameObject& scaled = ui.AddElement(root, "Scaled", 100, 600, 200, 200);
        // The image below is 100 by 100 in its own units, but under this scale it covers 200 by
        // 150 in the root's units.
        scaled.transform().setLocalScale({2.0f, 1.5f, 1.0f});
        ui.AddImage(scaled, "InScaled", 50, 50, 100, 100);
        // Spawned plainly rather than through AddElement, this is the rect-less parent.
        engine::GameObject& group = world.Spawn("Group", &root);
        ui.AddImage(group, "InGroup", 700, 700, 150, 150);
        engine::GameObject& inner = ui.AddElement(root, "Inner", 1000, 100, 400, 400);
        world.Add<engine::Canvas>(inner);
        ui.AddImage(inner, "InInner", 100, 100, 100, 100);
        ui.AddImage(root, "SeeThrough", 0, 0, 300, 300).raycastTarget = false;
        ui.AddImage(root, "Disabled", 300, 0, 300, 300).setEnabled(false);
        // AddImage returns the image, so the chain climbs from it to the unnamed "Closed" element
        // and deactivates that. The image itself stays enabled and is shut off through its parent.
        ui.AddImage(ui.AddElement(root, "Closed", 1500, 600, 400, 400), "InClosed", 0, 0, 400, 400)
            .gameObject()
            .parentObject()
            ->SetActive(false);
        // The opposite of the label in the first suite: a text that does ask for raycasts and so
        // can be a target.
        world.Add<engine::Text>(ui.AddElement(root, "Caption", 1500, 100, 200, 100)).raycastTarget = true;

        engine::GameObject& off = ui.AddCanvas("Off", 2);
        off.GetComponent<engine::Canvas>()->setEnabled(false);
        ui.AddImage(off, "InOff", 0, 800, 400, 200);
        engine::GameObject& nestedInOff = ui.AddElement(off, "NestedInOff", 600, 0, 300, 300);
        // This nested canvas is itself left enabled while the canvas above it is disabled, so both
        // sides must agree on whether the outer state reaches the image inside.
        world.Add<engine::Canvas>(nestedInOff);
        ui.AddImage(nestedInOff, "InNestedInOff", 0, 0, 300, 300);

        // "Holder" carries no canvas, so the first canvas above the image "InBare" is the bare one
        // spawned below.
        engine::GameObject& holder = ui.AddElement(world.Spawn("Holder"), "Framed", 900, 900, 100, 100);
        engine::GameObject& bare = world.Spawn("BareCanvas", &holder);
        world.Add<engine::Canvas>(bare);
        ui.AddImage(bare, "InBare", 1800, 950, 100, 100);
    }

    // Moves the pointer and begins a new input tick, so each call replaces the position left by
    // the one before.
    bool PointerOverUiAt(Vector2 point) {
        InputSystem& input = world.engine().input();
        input.QueuePointerMove(point);
        input.BeginTick();
        return engine::Ui::IsPointerOverUi();
    }

    TestWorld world;
    UiScene ui{world};
};

TEST_F(PointerOverUiAgreementTest, SaysWhatARaycastOfThePointSaysAllOverTheScreen) {
    int over = 0;
    // A step of 25 lands at least four times along each side of a 100-unit target. Starting at 5
    // gives 5, 30, 55 and so on, which stays off the multiples of 50 used to lay out the rects and
    // so avoids arguing about edges.
    for (float y = 5.0f; y < 1080.0f; y += 25.0f) {
        for (float x = 5.0f; x < 1920.0f; x += 25.0f) {
            const bool hit = world.engine().ui().Raycast({x, y}) != nullptr;
            // The assertion stops at the first disagreement and prints the point, instead of
            // reporting thousands of them.
            ASSERT_EQ(PointerOverUiAt({x, y}), hit) << "at " << x << ", " << y;
            over += hit ? 1 : 0;
        }
    }
    // Two sides that both said no everywhere would agree as well, so at least one point must hit.
    EXPECT_GT(over, 0);
}

}  // namespace
