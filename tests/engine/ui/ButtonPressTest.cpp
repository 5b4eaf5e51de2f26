/*
 * Checks the pressed look of a button: its image darkens while a touch that began on it is down,
 * and gets its own colour back however the touch ends. Touches are queued on the input system and
 * take effect when the world ticks, so each step queues, ticks and then looks at the colours, the
 * pressed state and the shared Probe log. Only button A has a binding, so a tap shows up as
 * "probe.Ping".
 */
#include "support/Probe.h"
#include "support/TestWorld.h"
#include "support/UiScene.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using engine::Button;
using engine::Color;
using engine::Vector2;
using testing_support::Probe;
using Log = std::vector<std::string>;

namespace {

void RegisterProbe(engine::TypeRegistry& r) { r.Add<Probe>("Probe"); }

// The images are 200 by 100, with A starting at x 0 and B at x 400, so these two points are their
// centres: 0 + 100 and 400 + 100, both at y 50. The third point lies outside both.
constexpr Vector2 kOnA{100, 50};
constexpr Vector2 kOnB{500, 50};
constexpr Vector2 kOff{1000, 500};
constexpr Color kRest{1.0f, 0.8f, 0.5f, 0.9f};
// Red, green and blue are scaled by the shade while alpha stays at 0.9, so a pressed button gets
// darker but not more transparent. The same products are formed here so that exact comparison
// works.
constexpr Color kPressed{kRest.r * Button::kPressedShade, kRest.g* Button::kPressedShade,
                         kRest.b* Button::kPressedShade, kRest.a};

// Two tinted buttons, driven through the input queue and whole ticks, as a
// finger drives them.
class ButtonPressTest : public ::testing::Test {
protected:
    ButtonPressTest() {
        imageA.color = imageB.color = kRest;
        buttonA.bindings = {engine::ButtonBinding::Make(world.registry(), "Probe.Ping", {}, nullptr)};
        // The log is cleared after waking, so each test starts with an empty log whatever was
        // recorded before. The log is static and would otherwise carry entries over from earlier
        // tests.
        world.Wake(canvas);
        Probe::log.clear();
    }

    Button& AddButton(engine::Image& image) { return world.Add<Button>(image.gameObject()); }
    engine::InputSystem& input() { return world.engine().input(); }
    // Returns the entries and empties the log in one step, so each check sees only the calls made
    // since the previous one.
    static Log TakeLog() { return std::exchange(Probe::log, {}); }

    // The members below depend on this order: the scene helper needs the world, the images need
    // the canvas, and each button is added to the object of an image that must already exist.
    testing_support::TestWorld world{RegisterProbe};
    testing_support::UiScene ui{world};
    Probe& probe = world.Add<Probe>(world.Spawn("Probe"));
    engine::GameObject& canvas = ui.AddCanvas("Canvas");
    engine::Image& imageA = ui.AddImage(canvas, "A", 0, 0, 200, 100);
    engine::Image& imageB = ui.AddImage(canvas, "B", 400, 0, 200, 100);
    Button& buttonA = AddButton(imageA);
    Button& buttonB = AddButton(imageB);
};

TEST_F(ButtonPressTest, DarkensWhileATouchThatBeganOnItIsDownAndTapsAsBefore) {
    input().QueueTouchDown(0, kOnA);
    world.Ticks(1);
    EXPECT_TRUE(buttonA.pressed());
    EXPECT_EQ(imageA.color, kPressed);
    EXPECT_EQ(imageB.color, kRest);
    // Still the touch's control while it wanders off and back.
    input().QueueTouchMove(0, kOff);
    world.Ticks(1);
    EXPECT_EQ(imageA.color, kPressed);
    input().QueueTouchMove(0, kOnA);
    world.Ticks(1);
    // Coming back onto the button is not a tap by itself; the binding runs only on the release
    // that follows.
    EXPECT_EQ(TakeLog(), Log{});
    input().QueueTouchUp(0, kOnA);
    world.Ticks(1);
    EXPECT_FALSE(buttonA.pressed());
    EXPECT_EQ(imageA.color, kRest);
    EXPECT_EQ(TakeLog(), Log{"probe.Ping"});
}

TEST_F(ButtonPressTest, ReleasesAndRestoresOnEveryWayTheTouchCanEnd) {
    // Each row holds a pointer to the input method that ends the touch, so one loop body covers
    // releases and cancels. The taps column is filled only for a release on the button itself.
    const struct {
        const char* what;
        void (engine::InputSystem::*end)(int, Vector2, double);
        Vector2 at;
        Log taps;
    } ends[] = {{"released on it", &engine::InputSystem::QueueTouchUp, kOnA, {"probe.Ping"}},
                {"released off it", &engine::InputSystem::QueueTouchUp, kOff, {}},
                {"released on another control", &engine::InputSystem::QueueTouchUp, kOnB, {}},
                {"canceled", &engine::InputSystem::QueueTouchCancel, kOnA, {}}};
    // The rows share one pair of buttons and the same finger id 3, so a colour or press left over
    // from one ending would make the next row fail.
    for (const auto& e : ends) {
        SCOPED_TRACE(e.what);
        input().QueueTouchDown(3, kOnA);
        world.Ticks(1);
        ASSERT_EQ(imageA.color, kPressed);
        (input().*e.end)(3, e.at, engine::InputSystem::kUndated);
        world.Ticks(1);
        EXPECT_EQ(imageA.color, kRest);
        EXPECT_EQ(imageB.color, kRest);
        EXPECT_EQ(TakeLog(), e.taps);
    }
}

TEST_F(ButtonPressTest, ATouchBeganElsewhereOrOnAnInactiveControlPressesNothing) {
    input().QueueTouchDown(0, kOff);
    world.Ticks(1);
    input().QueueTouchMove(0, kOnA);
    world.Ticks(1);
    EXPECT_FALSE(buttonA.pressed());
    EXPECT_EQ(imageA.color, kRest);
    // Finger 0 lifts in the same tick in which finger 1 lands on B. B ignores the touch because it
    // is not interactable, so it must not darken either.
    input().QueueTouchUp(0, kOnA);
    buttonB.interactable = false;
    input().QueueTouchDown(1, kOnB);
    world.Ticks(1);
    EXPECT_FALSE(buttonB.pressed());
    EXPECT_EQ(imageB.color, kRest);
}

TEST_F(ButtonPressTest, AControlHiddenWhilePressedComesBackInItsOwnColour) {
    input().QueueTouchDown(0, kOnA);
    world.Ticks(1);
    // No tick runs between hiding and the checks, so deactivating the object must itself end the
    // press and restore the colour.
    imageA.gameObject().SetActive(false);
    EXPECT_FALSE(buttonA.pressed());
    EXPECT_EQ(imageA.color, kRest);
    imageA.gameObject().SetActive(true);
    input().QueueTouchUp(0, kOnA);
    // The finger is lifted only after the button is visible again, and that late release must not
    // darken it or change its colour.
    world.Ticks(2);
    EXPECT_EQ(imageA.color, kRest);
}

TEST_F(ButtonPressTest, AColourTheGameSetsDuringThePressIsKept) {
    input().QueueTouchDown(0, kOnA);
    world.Ticks(1);
    const Color chosen{0.2f, 0.9f, 0.2f, 1.0f};
    // Restoring the colour from before the press would overwrite this one. The release may put the
    // old colour back only if the image still has the darkened one.
    imageA.color = chosen;
    input().QueueTouchUp(0, kOnA);
    world.Ticks(1);
    EXPECT_EQ(imageA.color, chosen);
}

}  // namespace
