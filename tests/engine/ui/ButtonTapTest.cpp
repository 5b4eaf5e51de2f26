/*
 * Checks which touch sequences count as a tap and which bound calls a tap then makes. Most tests
 * hand touches straight to the UI system, one list per step, without the input queue or a tick;
 * the last test goes through the queue to check the timing. Calls are recorded in the log shared
 * by the Probe components, with the label of the receiver, so the log shows what ran, on which
 * object and in what order. A tap needs a Began and an Ended from the same finger on the same
 * control.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"
#include "support/UiScene.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

using engine::Button;
using engine::ButtonBinding;
using engine::GameObject;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using testing_support::Probe;
using testing_support::TestWorld;
using testing_support::UiScene;
using Log = std::vector<std::string>;

namespace {

void RegisterProbe(engine::TypeRegistry& r) { r.Add<Probe>("Probe"); }

// Both buttons are 200 by 100, with A from x 0 and B from x 400, so x 100 and x 500 at y 50 are
// their centres. The third point is on neither.
constexpr Vector2 kOnA{100, 50};
constexpr Vector2 kOnB{500, 50};
constexpr Vector2 kOffBoth{1000, 500};

// Button A calls [Probe.Ping, Probe.PingWith 3 on Second, Probe.PingWith 5];
// button B calls [Probe.PingWith 7 on Second].
class ButtonTapTest : public ::testing::Test {
protected:
    ButtonTapTest() {
        first.label = "first";
        second.label = "second";
        buttonA.bindings = {Bind("Probe.Ping"), Bind("Probe.PingWith", 3, &second.gameObject()),
                            Bind("Probe.PingWith", 5)};
        buttonB.bindings = {Bind("Probe.PingWith", 7, &second.gameObject())};
        Probe::log.clear();
    }

    // Leaving out the target gives a binding that looks for its receiver by component type when it
    // runs; here that is `first`, the Probe added before `second`.
    ButtonBinding Bind(std::string call, std::optional<int> argument = {}, GameObject* target = nullptr) {
        return ButtonBinding::Make(world.registry(), std::move(call), argument, target);
    }

    // The button sits on the same object as its image, which is what a touch hits.
    Button& AddButton(const std::string& name, float x) {
        return world.Add<Button>(ui.AddImage(canvas, name, x, 0, 200, 100).gameObject());
    }

    // Each inner list is one ProcessTouches call and holds the fingers that changed in that step.
    // A press is remembered from one call to the next.
    void Play(const std::vector<std::vector<Touch>>& ticks) {
        for (const auto& touches : ticks) world.engine().ui().ProcessTouches(touches);
    }

    static Log TakeLog() { return std::exchange(Probe::log, {}); }

    // Members are built in this order, and the tests depend on it: `first` is added before
    // `second`, so calls without a target go to `first`, and the canvas exists before AddButton
    // uses it.
    TestWorld world{RegisterProbe};
    UiScene ui{world};
    Probe& first = world.Add<Probe>(world.Spawn("First"));
    Probe& second = world.Add<Probe>(world.Spawn("Second"));
    GameObject& canvas = ui.AddCanvas("Canvas");
    Button& buttonA = AddButton("A", 0);
    Button& buttonB = AddButton("B", 400);
};

// What one tap on A logs: the first and third bindings have no target and reach `first`, while the
// middle one names `second`.
const Log kButtonA{"first.Ping", "second.PingWith3", "first.PingWith5"};

Touch At(int finger, TouchPhase phase, Vector2 position) { return Touch{finger, position, {}, phase}; }

struct TapCase {
    const char* name;
    std::vector<std::vector<Touch>> ticks;
    Log expected;
};

// Lets GoogleTest print a row by its name; the touch lists would be hard to read in a failure
// message.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class ButtonTapSequenceTest : public ButtonTapTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ButtonTapSequenceTest, RunsBindingsOnlyForADownAndUpOnTheSameControl) {
    Play(GetParam().ticks);
    EXPECT_EQ(TakeLog(), GetParam().expected);
}

// In the row with two fingers, finger 0 goes down on A and up on B, which is no tap, while finger
// 1 goes down and up on B, so only 7 is logged. In the last row finger 2 begins again on B, so its
// release on A no longer matches the press.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTapSequenceTest,
    ::testing::Values(
        TapCase{"TapRunsTheBindingsInOrder",
                {{At(0, TouchPhase::Began, kOnA)}, {At(0, TouchPhase::Ended, kOnA)}},
                kButtonA},
        TapCase{"MovingOffAndBackBeforeReleasingStillTaps",
                {{At(0, TouchPhase::Began, kOnA)},
                 {At(0, TouchPhase::Moved, kOffBoth)},
                 {At(0, TouchPhase::Moved, kOnA)},
                 {At(0, TouchPhase::Ended, kOnA)}},
                kButtonA},
        TapCase{"ReleasedOffTheControl",
                {{At(0, TouchPhase::Began, kOnA)},
                 {At(0, TouchPhase::Moved, kOffBoth)},
                 {At(0, TouchPhase::Ended, kOffBoth)}},
                {}},
        TapCase{"ReleasedOnAnotherControl", {{At(0, TouchPhase::Began, kOnA)}, {At(0, TouchPhase::Ended, kOnB)}}, {}},
        TapCase{
            "PressBeganOffTheControl", {{At(0, TouchPhase::Began, kOffBoth)}, {At(0, TouchPhase::Ended, kOnA)}}, {}},
        TapCase{"CanceledPress", {{At(0, TouchPhase::Began, kOnA)}, {At(0, TouchPhase::Canceled, kOnA)}}, {}},
        TapCase{"EachFingerKeepsItsOwnPress",
                {{At(0, TouchPhase::Began, kOnA), At(1, TouchPhase::Began, kOnB)},
                 {At(0, TouchPhase::Ended, kOnB), At(1, TouchPhase::Ended, kOnB)}},
                {"second.PingWith7"}},
        TapCase{"AFingerPressingAgainForgetsItsOldPress",
                {{At(2, TouchPhase::Began, kOnA)}, {At(2, TouchPhase::Began, kOnB)}, {At(2, TouchPhase::Ended, kOnA)}},
                {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ButtonTapTest, ANonInteractableButtonRunsNothing) {
    buttonA.interactable = false;
    Play({{At(0, TouchPhase::Began, kOnA)}, {At(0, TouchPhase::Ended, kOnA)}});
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ButtonTapTest, AButtonCoveredByAnotherTargetCannotBeTapped) {
    // The cover is added after the buttons and so lies over them. Its 300 by 300 area contains the
    // touch point (100, 50), and having no button of its own it takes the touch without running
    // anything.
    ui.AddImage(canvas, "Cover", 0, 0, 300, 300);
    Play({{At(0, TouchPhase::Began, kOnA)}, {At(0, TouchPhase::Ended, kOnA)}});
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ButtonTapTest, TheControlIsTheButtonOnTheHitObjectOrAboveIt) {
    ui.AddImage(buttonB.gameObject(), "Icon", 50, 25, 50, 50);
    // B starts at x 400 and the icon is placed 50 across and 25 down in it with size 50, so it
    // covers x 450 to 500 and y 25 to 75. The point hits the icon, and the search goes up to the
    // button on its parent.
    Play({{At(0, TouchPhase::Began, {470, 50})}, {At(0, TouchPhase::Ended, {470, 50})}});
    EXPECT_EQ(TakeLog(), Log{"second.PingWith7"});
}

TEST_F(ButtonTapTest, AnUntargetedCallGoesToTheFirstLoadedComponentOfItsTypeEvenInactive) {
    // Searching by type must not skip inactive objects; otherwise the two calls without a target
    // would go to `second` and the log would differ.
    first.gameObject().SetActive(false);
    Play({{At(0, TouchPhase::Began, kOnA)}, {At(0, TouchPhase::Ended, kOnA)}});
    EXPECT_EQ(TakeLog(), kButtonA);
}

TEST_F(ButtonTapTest, ACallWithNoReceiverIsLoggedAndTheRestStillRun) {
    // The canvas has no Probe, so this call names a target that cannot receive it. It is put in
    // front of the working binding to show that the failure does not stop the ones after it.
    buttonB.bindings.insert(buttonB.bindings.begin(), Bind("Probe.Ping", {}, &canvas));
    testing::internal::CaptureStderr();
    Play({{At(0, TouchPhase::Began, kOnB)}, {At(0, TouchPhase::Ended, kOnB)}});
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TakeLog(), Log{"second.PingWith7"});
    EXPECT_NE(logged.find("Probe.Ping"), std::string::npos) << logged;
}

TEST_F(ButtonTapTest, ATapQueuedBetweenTicksRunsTheBindingsDuringTheTick) {
    // The queued touches go through a real tick, so the canvas is woken first.
    world.Wake(canvas);
    engine::InputSystem& input = world.engine().input();
    input.QueueTouchDown(0, kOnA);
    input.QueueTouchUp(0, kOnA);
    world.Ticks(1);
    // Both events are queued before the first tick, yet nothing has run after it: the press is
    // handled in this tick and the release in the next, so a quick tap is still seen as a down
    // followed by an up.
    EXPECT_EQ(TakeLog(), Log{});
    world.Ticks(1);
    EXPECT_EQ(TakeLog(), kButtonA);
}

}  // namespace
