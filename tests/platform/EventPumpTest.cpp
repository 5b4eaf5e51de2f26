#include "engine/input/InputSystem.h"
#include "platform/common/Overlay.h"
#include "platform/sdl/EventPump.h"
#include "platform/sdl/KeyboardTouches.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::TouchPhase;
using engine::Vector2;
using platform::EventPump;

namespace {

// What a touch looked like in one tick, for comparing.
struct Seen {
    // The mouse is touch 0 and fingers count up from 1; keys use the ids named in KeyboardTouches.
    int id;
    TouchPhase phase;
    // In reference pixels, 1920x1080 with y pointing up, not in window pixels.
    Vector2 position;
    // Positions come through float scaling: a hundredth of a pixel is the same place.
    bool operator==(const Seen& o) const {
        return id == o.id && phase == o.phase && Vector2::Distance(position, o.position) < 0.01f;
    }
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints readable
// touches. The phase comes out as its enum number.
void PrintTo(const Seen& s, std::ostream* out) {
    *out << "{" << s.id << ", phase " << static_cast<int>(s.phase) << ", " << s.position.x << ", " << s.position.y
         << "}";
}

using Tick = std::vector<Seen>;

// Records what reaches it while it shows.
class RecordingOverlay final : public platform::Overlay {
public:
    // Tests flip this directly between steps; the pump holds a pointer to the overlay and so sees
    // the change.
    bool showing = false;
    // One list for all kinds of call, so a test can check their order relative to each other as
    // well as their content.
    std::vector<std::string> calls;

    bool IsShowing() const override { return showing; }
    void Advance(double) override {}
    void PointerDown(Vector2 p) override { calls.push_back(Describe("down", p)); }
    void PointerUp(Vector2 p) override { calls.push_back(Describe("up", p)); }
    void BackKey() override { calls.push_back("back"); }
    void AppendDrawItems(std::vector<engine::DrawItem>&) const override {}

private:
    // The casts cut off fractions, so 219.99 would read as 219. Tests that compare these strings
    // need window positions that scale to whole numbers, as they do at the factor of 2 used here.
    static std::string Describe(const char* what, Vector2 p) {
        return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(p.y));
    }
};

// A 960x540 window: half the reference screen, no bars. Window (x, y) is
// reference (2x, 1080 - 2y).
class EventPumpTest : public ::testing::Test {
protected:
    // No real window exists to take a size from, so the pump must be told one before any position
    // can be converted.
    void SetUp() override { pump.SetWindowSize(960, 540); }

    // SDL copies the event into its queue, so passing a local is fine. It returns 1 only when the
    // event was queued; 0 means filtered and a negative number an error. A failed ASSERT leaves
    // this helper, not the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Coordinates are window pixels with y pointing down. Passing SDL_TOUCH_MOUSEID as `which`
    // marks the event as one SDL made up from a finger. `button` is ignored for motion.
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
            // Motion claims that no button is held, even in the drag test, so a drag has to be
            // recognised from the button events before it.
            event.motion.state = 0;
        } else {
            event.button.which = which;
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        Push(event);
    }

    // x and y are fractions of the window from its top left, not pixels: (0.25, 0.25) in the
    // default window is reference (480, 810).
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }

    // Sends the press only. No test here releases a key, so the touches that keys start must end
    // by themselves.
    static void Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        Push(event);
    }

    static void Window(Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.data1 = data1;
        event.window.data2 = data2;
        Push(event);
    }

    // Pumps what was pushed, then runs one tick of input.
    Tick Step() {
        // Poll has to come before BeginTick: it hands the events to the input system, and the tick
        // then takes them up. Each call overwrites `outcome`, so tests read only the latest step's
        // result.
        outcome = pump.Poll();
        input.BeginTick();
        Tick tick;
        for (const engine::Touch& touch : input.touches()) {
            tick.push_back({touch.fingerId, touch.phase, touch.position});
        }
        return tick;
    }

    // Declared first so that SDL is up before the other members are built and shuts down after
    // they are gone. The events subsystem alone gives a working queue without opening a window.
    platform::SdlLibraries libraries{SDL_INIT_EVENTS};
    platform::SdlClock clock;
    engine::InputSystem input;
    RecordingOverlay overlay;
    // Declared after the input, clock and overlay it is given, so it is destroyed before them.
    EventPump pump{input, clock, {&overlay}};
    EventPump::Outcome outcome;
};

// Both events are polled in the first step, yet the end waits for the second: a touch that began
// and ended in one tick could be missed by the game. The release carries its own position, (102,
// 52) becoming (204, 976), without any motion event.
TEST_F(EventPumpTest, AClickBetweenTwoTicksIsStillSeenBeganThenEnded) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Mouse(SDL_MOUSEBUTTONUP, 102, 52);
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Began, {200, 980}}}));
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Ended, {204, 976}}}));
    EXPECT_EQ(Step(), Tick{});
}

TEST_F(EventPumpTest, DraggingTheMouseMovesTouchZero) {
    Mouse(SDL_MOUSEBUTTONDOWN, 480, 270);
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Began, {960, 540}}}));
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Stationary, {960, 540}}}));
    Mouse(SDL_MOUSEMOTION, 490, 260);
    Mouse(SDL_MOUSEMOTION, 500, 250);
    // Two motions in one tick give a single Moved touch at the last position: (500, 250) becomes
    // (1000, 580).
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Moved, {1000, 580}}}));
    Mouse(SDL_MOUSEBUTTONUP, 500, 250);
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Ended, {1000, 580}}}));
}

TEST_F(EventPumpTest, MouseMotionWithoutAButtonMovesOnlyThePointer) {
    Mouse(SDL_MOUSEMOTION, 300, 200);
    EXPECT_EQ(Step(), Tick{});
    EXPECT_TRUE(input.hasPointer());
    EXPECT_EQ(input.pointerPosition(), (Vector2{600, 680}));
}

TEST_F(EventPumpTest, OtherMouseButtonsAreNoTouch) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(Step(), Tick{});
}

// SDL's finger ids can be any number, so they are mapped to small ones in order of arrival: 9001
// becomes 1 and 42 becomes 2. Id 0 stays with the mouse.
TEST_F(EventPumpTest, FingersAreTheirOwnTouchesWithSmallStableIds) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
    EXPECT_EQ(Step(), (Tick{{1, TouchPhase::Began, {480, 540}}, {2, TouchPhase::Began, {1440, 540}}}));
    Finger(SDL_FINGERMOTION, 42, 0.75f, 0.25f);
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
    EXPECT_EQ(Step(), (Tick{{1, TouchPhase::Ended, {480, 540}}, {2, TouchPhase::Moved, {1440, 810}}}));
    // The first free id goes to the next finger; the held one keeps its own.
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // The order matters in this comparison: the held touch keeps its place ahead of the new one,
    // although its id is higher.
    EXPECT_EQ(Step(), (Tick{{2, TouchPhase::Stationary, {1440, 810}}, {1, TouchPhase::Began, {960, 540}}}));
}

// SDL finger ids are told apart only together with their device, so the pump must match on both.
TEST_F(EventPumpTest, TheSameFingerIdOnTwoDevicesIsTwoTouches) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f, 100);
    Finger(SDL_FINGERDOWN, 1, 0.9f, 0.5f, 200);
    const Tick tick = Step();
    ASSERT_EQ(tick.size(), 2u);
    EXPECT_NE(tick[0].id, tick[1].id);
}

TEST_F(EventPumpTest, MouseEventsMadeUpFromFingersAreIgnored) {
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 480, 270, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 400, 270, 0, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(Step(), (Tick{{1, TouchPhase::Began, {960, 540}}}));
    // Whether a pointer exists at all is left open; it just must not be where the made-up motion
    // went, (400, 270) in the window.
    EXPECT_FALSE(input.hasPointer() && input.pointerPosition() == Vector2(800, 540));
}

TEST_F(EventPumpTest, MouseAndFingerAtOnceAreTwoTouches) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Began, {200, 880}}, {1, TouchPhase::Began, {960, 540}}}));
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Ended, {200, 880}}, {1, TouchPhase::Stationary, {960, 540}}}));
}

TEST_F(EventPumpTest, PositionsGoThroughTheLetterbox) {
    // 1000x1000: the 1000x563 view sits 218 pixels down.
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 1000);
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 218);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    const Tick tick = Step();
    ASSERT_EQ(tick.size(), 2u);
    EXPECT_NEAR(tick[0].position.x, 0.0f, 0.01f);
    EXPECT_NEAR(tick[0].position.y, 1080.0f, 0.01f);
    EXPECT_NEAR(tick[1].position.x, 960.0f, 1.0f);
    // The window's middle is row 282 of a view 563 rows high, just past half, which gives about
    // 539.04. Whole-pixel bars are why the finger gets a wider tolerance than the mouse.
    EXPECT_NEAR(tick[1].position.y, 540.0f, 1.0f);
}

// One key press and what it should cause. A nonzero `repeat` is the system's auto-repeat of a held
// key, which must not trigger the action again.
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    Uint8 repeat;
    bool back;
    bool fullscreen;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// Builds on the fixture, so each row runs with a fresh pump and input system.
class EventPumpKeyTest : public EventPumpTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EventPumpKeyTest, KeysMeanWhatTheyShould) {
    const KeyCase& c = GetParam();
    Key(c.key, c.repeat);
    Step();
    EXPECT_EQ(input.backKeyDown(), c.back);
    EXPECT_EQ(outcome.toggleFullscreen, c.fullscreen);
    EXPECT_FALSE(outcome.quit);
}

// The last argument names each test after its row. GoogleTest accepts only unique names made of
// letters, digits and underscores, hence the camel case.
INSTANTIATE_TEST_SUITE_P(Keys, EventPumpKeyTest,
                         ::testing::Values(KeyCase{"escape", SDLK_ESCAPE, 0, true, false},
                                           KeyCase{"androidBack", SDLK_AC_BACK, 0, true, false},
                                           KeyCase{"escapeRepeat", SDLK_ESCAPE, 1, false, false},
                                           KeyCase{"f11", SDLK_F11, 0, false, true},
                                           KeyCase{"f11Repeat", SDLK_F11, 1, false, false},
                                           KeyCase{"space", SDLK_SPACE, 0, false, false},
                                           KeyCase{"pauseKeyOutsideALevel", SDLK_p, 0, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EventPumpTest, ClosingTheWindowQuits) {
    for (const bool viaQuitEvent : {true, false}) {
        if (viaQuitEvent) {
            SDL_Event event{};
            event.type = SDL_QUIT;
            Push(event);
        } else {
            Window(SDL_WINDOWEVENT_CLOSE);
        }
        // Overwrites `outcome`, so the second pass cannot succeed on a value left there by the
        // first.
        Step();
        EXPECT_TRUE(outcome.quit) << (viaQuitEvent ? "quit event" : "window close");
    }
}

TEST_F(EventPumpTest, LosingFocusCancelsHeldTouches) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    // Lets both touches begin in a tick of their own, so that the next one shows the cancel alone.
    Step();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Canceled, {200, 880}}, {1, TouchPhase::Canceled, {960, 540}}}));
    // The button's release, when it comes, is not a second end.
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    EXPECT_EQ(Step(), Tick{});
}

TEST_F(EventPumpTest, AShowingOverlayTakesTouchesAndTheBackKey) {
    overlay.showing = true;
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Mouse(SDL_MOUSEBUTTONUP, 110, 50);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    Key(SDLK_ESCAPE);
    // The overlay gets all five calls during this one poll, already in reference coordinates,
    // while the game's tick stays empty.
    EXPECT_EQ(Step(), Tick{});
    EXPECT_FALSE(input.backKeyDown());
    EXPECT_EQ(overlay.calls,
              (std::vector<std::string>{"down 200,980", "up 220,980", "down 960,540", "up 960,540", "back"}));
}

TEST_F(EventPumpTest, TouchesHeldWhenAnOverlayOpensAreCancelled) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Step();
    overlay.showing = true;
    // No event is pushed here: the pump must notice by itself that the overlay has opened.
    EXPECT_EQ(Step(), (Tick{{0, TouchPhase::Canceled, {200, 880}}, {1, TouchPhase::Canceled, {960, 540}}}));
    overlay.showing = false;
    // The finger that went on holding is not the game's any more.
    Finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f);
    EXPECT_EQ(Step(), Tick{});
}

// Events handled at once (one display frame) keep SDL's timestamps, so each
// tick of the frame sees the finger where it was by then.
TEST_F(EventPumpTest, EventsCarryTheirTimestampsToTheirTicks) {
    // Builds events for Handle directly, because SDL_PushEvent would replace the timestamp with
    // the current time.
    const auto at = [](Uint32 type, Uint32 milliseconds, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.timestamp = milliseconds;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = 1;
        event.tfinger.x = 0.25f;
        event.tfinger.y = y;
        return event;
    };
    const Uint32 now = SDL_GetTicks();
    for (const SDL_Event& event : {at(SDL_FINGERDOWN, now + 1000, 0.5f), at(SDL_FINGERMOTION, now + 1010, 0.4f),
                                   at(SDL_FINGERMOTION, now + 1027, 0.3f)}) {
        pump.Handle(event, outcome);
    }
    std::vector<Tick> ticks;
    // The ends fall between the events: 1000 is in by 1005, 1010 by 1020 and 1027 by 1040. Heights
    // 0.5, 0.4 and 0.3 from the top become 540, 648 and 756. EventSeconds puts SDL's milliseconds
    // on the time scale SetTickEnd expects.
    for (const Uint32 end : {1005u, 1020u, 1040u}) {
        input.SetTickEnd(clock.EventSeconds(now + end));
        ticks.push_back(Step());
    }
    EXPECT_EQ(ticks, (std::vector<Tick>{{{1, TouchPhase::Began, {480, 540}}},
                                        {{1, TouchPhase::Moved, {480, 648}}},
                                        {{1, TouchPhase::Moved, {480, 756}}}}));
}

// Up/W and Down/S are a short flick on the left, one move a tick over a tenth
// of a second; Space and Enter a tap on the right.
TEST_F(EventPumpTest, KeysStandInForAFinger) {
    using platform::KeyboardTouches;
    struct Case {
        SDL_Keycode key;
        int touch;
        float endY;  // where the last move lands
    };
    // y points up, so an upward flick finishes at the high end and a downward one at the low end.
    const float low = KeyboardTouches::kFlickLow.y;
    const float high = low + KeyboardTouches::kFlickLength;
    for (const Case c :
         {Case{SDLK_UP, KeyboardTouches::kFlickUpTouch, high}, Case{SDLK_w, KeyboardTouches::kFlickUpTouch, high},
          Case{SDLK_DOWN, KeyboardTouches::kFlickDownTouch, low},
          Case{SDLK_s, KeyboardTouches::kFlickDownTouch, low}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        Key(c.key);
        const double pressed = clock.Seconds();
        std::vector<TouchPhase> phases;
        Vector2 last;
        // Nine ticks reach 8/60, about 0.133 seconds after the press, which leaves room for a
        // flick of a tenth of a second to end. The extra millisecond keeps the first tick's end
        // past the press.
        for (int tick = 0; tick < 9; ++tick) {
            input.SetTickEnd(pressed + 0.001 + tick / 60.0);
            const Tick seen = Step();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].id, c.touch);
            EXPECT_LT(seen[0].position.x, 960.0f) << "the left half steers";
            phases.push_back(seen[0].phase);
            last = seen[0].position;
            // The tick after the end has no touch, which would fail the size check above.
            if (seen[0].phase == TouchPhase::Ended) break;
        }
        EXPECT_EQ(phases.front(), TouchPhase::Began);
        EXPECT_EQ(phases.back(), TouchPhase::Ended);
        EXPECT_GE(std::count(phases.begin(), phases.end(), TouchPhase::Moved), 5) << "a move in most ticks";
        EXPECT_FLOAT_EQ(last.y, c.endY);
    }
    for (const SDL_Keycode tapKey : {SDLK_SPACE, SDLK_RETURN}) {
        Key(tapKey);
        const Tick began = Step();
        EXPECT_EQ(began, (Tick{{KeyboardTouches::kTapTouch, TouchPhase::Began, KeyboardTouches::kTapPoint}}));
        EXPECT_GT(began[0].position.x, 960.0f) << "the right half fires";
        // The tap ends on the very next tick, with no key release pushed.
        EXPECT_EQ(Step(), (Tick{{KeyboardTouches::kTapTouch, TouchPhase::Ended, KeyboardTouches::kTapPoint}}));
    }
}

TEST_F(EventPumpTest, ThePauseKeyIsTheBackKeyWhereTheRunnerAllowsIt) {
    // Off by default, which is what the pauseKeyOutsideALevel row relies on.
    input.SetPauseKeyIsBack(true);
    Key(SDLK_p);
    Step();
    EXPECT_TRUE(input.backKeyDown());
}

TEST_F(EventPumpTest, AShowingOverlayTakesNoGameKeys) {
    overlay.showing = true;
    for (const SDL_Keycode key : {SDLK_UP, SDLK_s, SDLK_SPACE, SDLK_p}) Key(key);
    // Set after the keys are pushed but before they are polled, so it applies to P as well: even
    // as a back key, P must not reach the overlay.
    input.SetPauseKeyIsBack(true);
    EXPECT_EQ(Step(), Tick{});
    // A second tick, in case a key had started a touch that shows up late.
    EXPECT_EQ(Step(), Tick{});
    EXPECT_FALSE(input.backKeyDown());
    EXPECT_TRUE(overlay.calls.empty());
}

// Window events sent in order before a single step; `away` is the state expected after the last of
// them.
struct PresenceCase {
    const char* name;
    std::vector<Uint8> events;
    bool away;
};

void PrintTo(const PresenceCase& c, std::ostream* out) { *out << c.name; }

class EventPumpPresenceTest : public EventPumpTest, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(EventPumpPresenceTest, FollowsWhetherThePlayerIsAway) {
    for (const Uint8 event : GetParam().events) Window(event);
    Step();
    EXPECT_EQ(pump.away(), GetParam().away);
}

// Being minimised or hidden and lacking focus are separate reasons to be away, and undoing one
// leaves the other standing. The "shown" row gets no focus event and still expects the player
// present, so focus is assumed until it is lost.
INSTANTIATE_TEST_SUITE_P(
    Window, EventPumpPresenceTest,
    ::testing::Values(PresenceCase{"shown", {SDL_WINDOWEVENT_SHOWN}, false},
                      PresenceCase{"minimised", {SDL_WINDOWEVENT_MINIMIZED}, true},
                      PresenceCase{"restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false},
                      PresenceCase{"hidden", {SDL_WINDOWEVENT_HIDDEN}, true},
                      PresenceCase{"shownAgain", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false},
                      PresenceCase{"focusLost", {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST}, true},
                      PresenceCase{"focusBack", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false},
                      // Restored but another window has the focus: still away.
                      PresenceCase{"restoredUnfocused",
                                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                   true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
