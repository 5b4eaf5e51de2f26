/*
 * Checks which UI component a raycast at a screen point returns when several overlap. The fixture
 * builds two canvases whose elements cover each other in known places, and HitAt turns the hit
 * into an object name to compare. The parameterised cases probe that fixed scene, while the later
 * tests first change a canvas and then probe again.
 */
#include "support/TestWorld.h"
#include "support/UiScene.h"

#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

using engine::GameObject;
using engine::Vector2;
using testing_support::TestWorld;
using testing_support::UiScene;

namespace {

// Two canvases; the one made first sorts above the other.
class RaycastTest : public ::testing::Test {
protected:
    // The order of these calls is part of the setup, since a later sibling lies on top of an
    // earlier one. Back and Front overlap from 500 to 1000 on both axes, and the point (550, 550)
    // there must give Front.
    RaycastTest() {
        ui.AddImage(high, "Overlay", 1500, 0, 400, 400);
        // Text has to be made a target explicitly. Label below is left at the default and lets the
        // touch through to Back.
        world.Add<engine::Text>(ui.AddElement(high, "Caption", 1500, 800, 200, 100)).raycastTarget = true;

        ui.AddImage(low, "Back", 0, 0, 1000, 1000);
        engine::Image& front = ui.AddImage(low, "Front", 500, 500, 1000, 500);
        // Placed relative to Front, so it covers 600 to 700 by 500 to 600 on the screen.
        ui.AddImage(front.gameObject(), "FrontChild", 100, 0, 100, 100);
        world.Add<engine::Text>(ui.AddElement(low, "Label", 0, 0, 300, 300));
        // Hidden and Off both lie within Back. When they are passed over, the hit falls to Back
        // rather than to nothing.
        ui.AddImage(low, "Hidden", 0, 900, 200, 100).gameObject().SetActive(false);
        ui.AddImage(low, "Off", 200, 900, 200, 100).setEnabled(false);
        // Overlaps Overlay between x = 1500 and 1600. The point (1550, 100) is therefore on both
        // canvases, and (1450, 100) is on this image alone.
        ui.AddImage(low, "Far", 1400, 0, 200, 200);

        // Has no canvas above it, so the image under it must not be hit even though (1750, 950)
        // lies inside its rect.
        GameObject& loose = world.Spawn("Loose");
        world.Add<engine::Image>(ui.AddElement(loose, "NotOnACanvas", 1700, 900, 100, 100));
    }

    // An empty string stands for no hit, which lets a case expect a miss in the same way as a
    // name.
    std::string HitAt(Vector2 point) {
        const engine::Component* hit = world.engine().ui().Raycast(point);
        return hit ? hit->gameObject().name : "";
    }

    TestWorld world;
    UiScene ui{world};
    // Both canvases are member initialisers, so they exist before the constructor body fills them.
    // They need world and ui, which must stay declared above.
    GameObject& high = ui.AddCanvas("High", 5);
    GameObject& low = ui.AddCanvas("Low", 0);
};

struct HitCase {
    const char* name;
    Vector2 point;
    const char* expected;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class RaycastHitTest : public RaycastTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(RaycastHitTest, TheTopmostTargetUnderThePointWins) { EXPECT_EQ(HitAt(GetParam().point), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, RaycastHitTest,
                         ::testing::Values(HitCase{"LabelsLetTouchesThrough", {100, 100}, "Back"},
                                           HitCase{"LaterSiblingOnTop", {550, 550}, "Front"},
                                           HitCase{"ChildOnTopOfItsParent", {650, 550}, "FrontChild"},
                                           HitCase{"InactiveObjectIgnored", {50, 950}, "Back"},
                                           HitCase{"DisabledImageIgnored", {250, 950}, "Back"},
                                           HitCase{"HigherCanvasOnTop", {1550, 100}, "Overlay"},
                                           HitCase{"LowerCanvasWhereTheHigherHasNothing", {1450, 100}, "Far"},
                                           HitCase{"TextThatTakesTouches", {1550, 850}, "Caption"},
                                           HitCase{"ImageOffEveryCanvasIgnored", {1750, 950}, ""},
                                           HitCase{"EmptySpace", {1900, 600}, ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(RaycastTest, AHiddenOrDisabledCanvasTakesNoTouches) {
    high.SetActive(false);
    EXPECT_EQ(HitAt({1550, 100}), "Far");
    high.SetActive(true);
    // Disables the Canvas component and leaves its object active, whereas the step above
    // deactivated the whole object. Either way the canvas drops out, and the other one still
    // answers.
    low.GetComponent<engine::Canvas>()->setEnabled(false);
    EXPECT_EQ(HitAt({1450, 100}), "");
    EXPECT_EQ(HitAt({100, 100}), "");
    EXPECT_EQ(HitAt({1550, 100}), "Overlay");
}

TEST_F(RaycastTest, RaisingACanvasOrderPutsItOnTop) {
    // 9 now exceeds the other canvas's 5. The field is assigned directly, and the next raycast
    // must already follow it.
    low.GetComponent<engine::Canvas>()->sortingOrder = 9;
    EXPECT_EQ(HitAt({1550, 100}), "Far");
}

}  // namespace
