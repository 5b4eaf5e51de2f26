/*
 * Checks when Ui::IsPointerOverUi reports that a touch or the hovering pointer is on a UI element
 * that takes touches. Each case queues its input through a function, the input system begins a
 * tick, and the static query is then compared with the expected answer. All cases share one canvas
 * holding an image and a text label.
 */
#include "support/TestWorld.h"
#include "support/UiScene.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

using engine::InputSystem;
using engine::Vector2;
using testing_support::TestWorld;
using testing_support::UiScene;

namespace {

// The image covers 100 to 300 on both axes, and the label covers 600 to 800 across and 100 to 300
// up the other axis. The third point lies outside both.
constexpr Vector2 kOnImage{150, 150};
constexpr Vector2 kOnLabel{650, 150};
constexpr Vector2 kOnNothing{1500, 800};

struct PointerCase {
    const char* name;
    std::function<void(InputSystem&)> queue;
    bool overUi;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerOverUiTest : public ::testing::TestWithParam<PointerCase> {
protected:
    // The label's raycastTarget keeps its default, and the label case expects a touch on it not to
    // count.
    PointerOverUiTest() {
        engine::GameObject& canvas = ui.AddCanvas("Canvas");
        ui.AddImage(canvas, "Panel", 100, 100, 200, 200);
        world.Add<engine::Text>(ui.AddElement(canvas, "Label", 600, 100, 200, 200));
    }

    TestWorld world;
    UiScene ui{world};
};

TEST_P(PointerOverUiTest, IsTrueOnlyWhenATouchOrThePointerIsOverATarget) {
    InputSystem& input = world.engine().input();
    GetParam().queue(input);
    // Comes after the queueing and before the query, so that the tick being asked about holds the
    // case's input.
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
                        // The first touch misses on purpose. A true answer must then come from the
                        // second touch, which shows that the query looks beyond touch 0.
                        in.QueueTouchDown(0, kOnNothing);
                        in.QueueTouchDown(1, kOnImage);
                    },
                    true},
        PointerCase{"PointerHoveringOverAnImage", [](InputSystem& in) { in.QueuePointerMove(kOnImage); }, true},
        PointerCase{"PointerHoveringOverNothing", [](InputSystem& in) { in.QueuePointerMove(kOnNothing); }, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
