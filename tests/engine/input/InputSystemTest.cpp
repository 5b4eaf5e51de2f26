/*
 * Checks how raw touch, pointer and key events, queued at any moment, become the fixed state that
 * one tick reads. Each test queues events, calls BeginTick and then looks at the touch list, the
 * back key or the pointer; nothing queued shows before that call. The sequence tests leave events
 * undated, so the next tick takes them, while the dated tests give each event a time and set a
 * tick's end with SetTickEnd first. Table rows spell out the whole expected list for each tick,
 * and both sides are turned into text before they are compared.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// The kinds of touch event a table row can queue; Queue and the dated test turn them into the
// matching InputSystem call.
enum class Event { Down, Move, Up, Cancel };

struct Queued {
    Event event;
    int fingerId;
    Vector2 at;
};

// One expected entry of the touch list. The delta is measured from the position the finger had in
// the previous tick's list, not from the previous raw event.
struct Seen {
    int fingerId;
    TouchPhase phase;
    Vector2 at;
    Vector2 delta;
};

struct Tick {
    std::vector<Queued> queued;  // events between the previous tick and this one
    std::vector<Seen> seen;      // this tick's list, in order
};

struct SequenceCase {
    const char* name;
    std::vector<Tick> ticks;
};

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers
    // that warn about unhandled enumerators can point out a new phase.
    return "?";
}

// Both the expected and the actual touches pass through here, so a mismatch prints readable text.
// The stream keeps six significant digits, so smaller differences in a coordinate do not fail a
// test.
std::string Describe(int fingerId, TouchPhase phase, Vector2 at, Vector2 delta) {
    std::ostringstream out;
    out << fingerId << ' ' << PhaseName(phase) << " at (" << at.x << ',' << at.y << ") delta (" << delta.x << ','
        << delta.y << ')';
    return out.str();
}

// Keeps the list's order and length, so comparing two results also catches a missing, extra or
// misplaced touch.
std::vector<std::string> Describe(const std::vector<Touch>& touches) {
    std::vector<std::string> lines;
    for (const Touch& t : touches) lines.push_back(Describe(t.fingerId, t.phase, t.position, t.deltaPosition));
    return lines;
}

std::vector<std::string> Describe(const std::vector<Seen>& seen) {
    std::vector<std::string> lines;
    for (const Seen& s : seen) lines.push_back(Describe(s.fingerId, s.phase, s.at, s.delta));
    return lines;
}

// Passes no time, which leaves the event undated.
void Queue(InputSystem& input, const Queued& q) {
    switch (q.event) {
        case Event::Down: input.QueueTouchDown(q.fingerId, q.at); break;
        case Event::Move: input.QueueTouchMove(q.fingerId, q.at); break;
        case Event::Up: input.QueueTouchUp(q.fingerId, q.at); break;
        case Event::Cancel: input.QueueTouchCancel(q.fingerId, q.at); break;
    }
}

// Short names keep the tables below readable: one letter for an event that is queued, a word for a
// phase that is expected.
constexpr auto D = Event::Down;
constexpr auto M = Event::Move;
constexpr auto U = Event::Up;
constexpr auto C = Event::Cancel;
constexpr auto Began = TouchPhase::Began;
constexpr auto Moved = TouchPhase::Moved;
constexpr auto Still = TouchPhase::Stationary;
constexpr auto Ended = TouchPhase::Ended;
constexpr auto Canceled = TouchPhase::Canceled;
constexpr Vector2 kZero{};

class TouchSequence : public ::testing::TestWithParam<SequenceCase> {};

// A single InputSystem lives through all the ticks of a row, since each expected list depends on
// the touches left by the ticks before it.
TEST_P(TouchSequence, PhasesSeenTickByTick) {
    InputSystem input;
    const auto& ticks = GetParam().ticks;
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Counts from 1, so the number in a failure message matches the position of the Tick in
        // its row.
        SCOPED_TRACE("tick " + std::to_string(i + 1));
        for (const Queued& q : ticks[i].queued) Queue(input, q);
        input.BeginTick();
        EXPECT_EQ(Describe(input.touches()), Describe(ticks[i].seen));
    }
}

// A finger shows one phase a tick, so what cannot be merged waits. In
// DownMoveUpBetweenTicksKeepsTheLiftPosition the down at 0 and the move to 20 merge into Began at
// 20 with no delta; the lift at 30 becomes Ended one tick later, with delta 30 - 20 = 10. A second
// down after a lift waits in the same way: Began, Ended, then Began again at the new place. Ended
// and Canceled touches leave the list on the following tick, and the others keep their order.
INSTANTIATE_TEST_SUITE_P(
    InputSystem, TouchSequence,
    ::testing::Values(
        SequenceCase{"TapBetweenTicksIsBeganThenEnded",
                     {{{{D, 0, {100, 200}}, {U, 0, {100, 200}}}, {{0, Began, {100, 200}, kZero}}},
                      {{}, {{0, Ended, {100, 200}, kZero}}},
                      {{}, {}}}},
        SequenceCase{"BeganBeatsMovedAndTakesTheNewestPosition",
                     {{{{D, 0, {100, 100}}, {M, 0, {110, 105}}, {M, 0, {120, 110}}}, {{0, Began, {120, 110}, kZero}}},
                      {{}, {{0, Still, {120, 110}, kZero}}}}},
        SequenceCase{"DownMoveUpBetweenTicksKeepsTheLiftPosition",
                     {{{{D, 0, {0, 0}}, {M, 0, {20, 0}}, {U, 0, {30, 0}}}, {{0, Began, {20, 0}, kZero}}},
                      {{}, {{0, Ended, {30, 0}, {10, 0}}}},
                      {{}, {}}}},
        SequenceCase{"MovesBetweenTwoTicksMergeIntoOneMoved",
                     {{{{D, 0, {0, 0}}}, {{0, Began, {0, 0}, kZero}}},
                      {{{M, 0, {10, 0}}, {M, 0, {25, 5}}}, {{0, Moved, {25, 5}, {25, 5}}}},
                      {{{M, 0, {30, 5}}}, {{0, Moved, {30, 5}, {5, 0}}}},
                      {{}, {{0, Still, {30, 5}, kZero}}}}},
        SequenceCase{"MovedThenEndedIsMovedNowAndEndedNextTick",
                     {{{{D, 0, {0, 0}}}, {{0, Began, {0, 0}, kZero}}},
                      {{{M, 0, {40, 0}}, {U, 0, {50, 0}}}, {{0, Moved, {40, 0}, {40, 0}}}},
                      {{}, {{0, Ended, {50, 0}, {10, 0}}}},
                      {{}, {}}}},
        SequenceCase{"HeldFingerStaysStationaryUntilItMoves",
                     {{{{D, 0, {300, 300}}}, {{0, Began, {300, 300}, kZero}}},
                      {{}, {{0, Still, {300, 300}, kZero}}},
                      {{}, {{0, Still, {300, 300}, kZero}}},
                      {{{M, 0, {301, 300}}}, {{0, Moved, {301, 300}, {1, 0}}}},
                      {{}, {{0, Still, {301, 300}, kZero}}}}},
        SequenceCase{"CanceledTouchIsGoneTheTickAfter",
                     {{{{D, 0, {5, 5}}}, {{0, Began, {5, 5}, kZero}}},
                      {{{C, 0, {6, 5}}}, {{0, Canceled, {6, 5}, {1, 0}}}},
                      {{}, {}}}},
        SequenceCase{"TwoFingersKeepTheirOwnPhases",
                     {{{{D, 0, {100, 100}}, {D, 1, {1500, 500}}},
                       {{0, Began, {100, 100}, kZero}, {1, Began, {1500, 500}, kZero}}},
                      {{{M, 1, {1510, 520}}}, {{0, Still, {100, 100}, kZero}, {1, Moved, {1510, 520}, {10, 20}}}},
                      {{{U, 0, {100, 100}}}, {{0, Ended, {100, 100}, kZero}, {1, Still, {1510, 520}, kZero}}},
                      {{}, {{1, Still, {1510, 520}, kZero}}},
                      {{{U, 1, {1510, 520}}}, {{1, Ended, {1510, 520}, kZero}}}}},
        SequenceCase{
            "ListKeepsOlderTouchesFirstAndNewOnesInDownOrder",
            {{{{D, 3, {30, 30}}, {D, 1, {10, 10}}}, {{3, Began, {30, 30}, kZero}, {1, Began, {10, 10}, kZero}}},
             {{{U, 3, {30, 30}}}, {{3, Ended, {30, 30}, kZero}, {1, Still, {10, 10}, kZero}}},
             {{{D, 0, {0, 0}}, {D, 3, {33, 33}}},
              {{1, Still, {10, 10}, kZero}, {0, Began, {0, 0}, kZero}, {3, Began, {33, 33}, kZero}}}}},
        SequenceCase{"DownUpDownBetweenTicksKeepsBothTaps",
                     {{{{D, 0, {10, 10}}, {U, 0, {10, 10}}, {D, 0, {700, 300}}}, {{0, Began, {10, 10}, kZero}}},
                      {{}, {{0, Ended, {10, 10}, kZero}}},
                      {{}, {{0, Began, {700, 300}, kZero}}},
                      {{}, {{0, Still, {700, 300}, kZero}}},
                      {{{U, 0, {700, 300}}}, {{0, Ended, {700, 300}, kZero}}},
                      {{}, {}}}},
        SequenceCase{"SecondDownWithoutUpIsAMove",
                     {{{{D, 0, {0, 0}}}, {{0, Began, {0, 0}, kZero}}},
                      {{{D, 0, {8, 6}}}, {{0, Moved, {8, 6}, {8, 6}}}},
                      {{{U, 0, {8, 6}}}, {{0, Ended, {8, 6}, kZero}}},
                      {{}, {}}}},
        SequenceCase{"EventsOfAFingerThatIsNotDownAreIgnored",
                     {{{{M, 4, {1, 1}}, {U, 4, {1, 1}}, {C, 5, {2, 2}}}, {}},
                      {{{D, 4, {3, 3}}}, {{4, Began, {3, 3}, kZero}}},
                      {{{U, 4, {4, 3}}, {M, 4, {9, 9}}, {U, 4, {9, 9}}}, {{4, Ended, {4, 3}, {1, 0}}}},
                      {{}, {}}}}),
    [](const ::testing::TestParamInfo<SequenceCase>& row) { return std::string(row.param.name); });

TEST(InputSystem, EveryFingerOfABusyScreenIsListedInDownOrder) {
    InputSystem input;
    constexpr int kFingers = 24;  // more than the slots reserved up front
    for (int id = 0; id < kFingers; ++id) input.QueueTouchDown(id, {float(id), 0});
    input.BeginTick();
    // Must be an ASSERT: the loop below indexes up to kFingers - 1 and would read past the end of
    // a shorter list.
    ASSERT_EQ(input.touches().size(), size_t{kFingers});
    for (int id = 0; id < kFingers; ++id) {
        EXPECT_EQ(input.touches()[static_cast<std::size_t>(id)].fingerId, id);
        EXPECT_EQ(input.touches()[static_cast<std::size_t>(id)].position, (Vector2{float(id), 0}));
    }
    // Lifts the even ids, which takes holes out of the whole length of the list rather than only
    // from one end.
    for (int id = 0; id < kFingers; id += 2) input.QueueTouchUp(id, {float(id), 0});
    // The first tick lists the lifted fingers as Ended and the second drops them, which leaves the
    // 12 odd ids.
    input.BeginTick();
    input.BeginTick();
    ASSERT_EQ(input.touches().size(), size_t{kFingers / 2});
    for (const Touch& t : input.touches()) {
        EXPECT_EQ(t.fingerId % 2, 1);
        EXPECT_EQ(t.phase, TouchPhase::Stationary);
    }
}

// A queued key sets the flag for exactly one tick, and presses that fall between the same two
// ticks merge. If they were counted instead, the second BeginTick would still report the key as
// down.
TEST(InputSystem, BackKeyIsDownForTheOneTickAfterItWasQueued) {
    InputSystem input;
    input.QueueBackKey();
    input.QueueBackKey();
    EXPECT_FALSE(input.backKeyDown()) << "a queued key waits for the next tick";
    input.BeginTick();
    EXPECT_TRUE(input.backKeyDown());
    input.BeginTick();
    EXPECT_FALSE(input.backKeyDown()) << "two presses between ticks are still one key down";
    input.QueueBackKey();
    input.BeginTick();
    EXPECT_TRUE(input.backKeyDown());
}

TEST(InputSystem, PointerFollowsEveryEventAsOfTheTick) {
    InputSystem input;
    EXPECT_FALSE(input.hasPointer());

    input.QueuePointerMove({50, 60});
    EXPECT_FALSE(input.hasPointer()) << "the pointer is fixed at the tick";
    input.BeginTick();
    ASSERT_TRUE(input.hasPointer());
    EXPECT_EQ(input.pointerPosition(), (Vector2{50, 60}));

    // The touch list spreads such a tap over two ticks, Began and then Ended, but the pointer does
    // not wait: it stands at the lift position after the first.
    input.QueueTouchDown(0, {100, 100});
    input.QueueTouchUp(0, {120, 90});
    input.BeginTick();
    EXPECT_EQ(input.pointerPosition(), (Vector2{120, 90})) << "the last event wins, a lift included";

    input.BeginTick();
    EXPECT_EQ(input.pointerPosition(), (Vector2{120, 90})) << "kept while nothing happens";
}

// The setup leaves something of every kind for Clear to remove: two touches already listed, a lift
// and a new down still queued, a queued key and a pointer position.
TEST(InputSystem, ClearForgetsTouchesQueuedEventsKeyAndPointer) {
    InputSystem input;
    input.QueueTouchDown(0, {10, 10});
    input.QueueTouchDown(1, {20, 20});
    input.BeginTick();
    input.QueueTouchUp(0, {10, 10});
    input.QueueTouchDown(2, {30, 30});
    input.QueueBackKey();

    input.Clear();
    // The list and the pointer are empty at once, without a tick in between.
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.hasPointer());
    // This tick would bring back any event that had survived in the queue, such as the down of
    // finger 2.
    input.BeginTick();
    EXPECT_TRUE(input.touches().empty()) << "no touch comes back after a clear";
    EXPECT_FALSE(input.backKeyDown());
    EXPECT_FALSE(input.hasPointer());

    // Finger 1 is no longer known, so its lift is ignored and the down starts a new touch. Were it
    // still held, this tick would show it as Ended instead.
    input.QueueTouchUp(1, {20, 20});
    input.QueueTouchDown(1, {40, 40});
    input.BeginTick();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began) << "a finger held over a clear starts afresh";
    EXPECT_EQ(input.touches()[0].position, (Vector2{40, 40}));
}

struct DatedEvent {
    Event event;
    int fingerId;
    Vector2 at;
    double time;
};

struct DatedCase {
    const char* name;
    std::vector<DatedEvent> events;  // all queued before the first tick
    // The end time of each tick, in rising order; it must have as many entries as seen, which is
    // read with the same index.
    std::vector<double> tickEnds;
    std::vector<std::vector<Seen>> seen;  // each tick's list
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the bytes of the struct.
void PrintTo(const DatedCase& c, std::ostream* out) { *out << c.name; }

class DatedEvents : public ::testing::TestWithParam<DatedCase> {};

// Events queued at once (one display frame) reach the ticks their times belong to.
TEST_P(DatedEvents, EachEventReachesTheTickItsTimeBelongsTo) {
    const DatedCase& c = GetParam();
    InputSystem input;
    // Everything is queued before the first tick, so the times alone decide which tick an event
    // reaches.
    for (const DatedEvent& e : c.events) {
        switch (e.event) {
            case Event::Down: input.QueueTouchDown(e.fingerId, e.at, e.time); break;
            case Event::Move: input.QueueTouchMove(e.fingerId, e.at, e.time); break;
            case Event::Up: input.QueueTouchUp(e.fingerId, e.at, e.time); break;
            case Event::Cancel: input.QueueTouchCancel(e.fingerId, e.at, e.time); break;
        }
    }
    for (size_t i = 0; i < c.tickEnds.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i + 1));
        // Has to come before BeginTick, and again for every tick, because an end counts for one
        // tick only.
        input.SetTickEnd(c.tickEnds[i]);
        input.BeginTick();
        EXPECT_EQ(Describe(input.touches()), Describe(c.seen[i]));
    }
}

// The time that marks an event as having none; such an event goes to the next tick whatever its
// end is.
constexpr double kUndated = InputSystem::kUndated;

INSTANTIATE_TEST_SUITE_P(
    InputSystem, DatedEvents,
    ::testing::Values(
        DatedCase{"MovesOfOneFrameAreSpreadOverItsTicks",
                  {{D, 0, {0, 0}, 1.00}, {M, 0, {10, 0}, 1.01}, {M, 0, {20, 0}, 1.02}, {M, 0, {30, 0}, 1.03}},
                  {1.005, 1.015, 1.025, 1.035},
                  {{{0, Began, {0, 0}, kZero}},
                   {{0, Moved, {10, 0}, {10, 0}}},
                   {{0, Moved, {20, 0}, {10, 0}}},
                   {{0, Moved, {30, 0}, {10, 0}}}}},
        DatedCase{"MovesWithinOneTickStillMerge",
                  {{D, 0, {0, 0}, 1.00}, {M, 0, {5, 0}, 1.001}, {M, 0, {10, 0}, 1.011}, {M, 0, {15, 0}, 1.012}},
                  {1.005, 1.015},
                  {{{0, Began, {5, 0}, kZero}}, {{0, Moved, {15, 0}, {10, 0}}}}},
        DatedCase{"AFingerDownAfterTheTickWaitsForItsOwn",
                  {{D, 0, {0, 0}, 1.00}, {D, 1, {50, 50}, 1.02}, {U, 0, {0, 0}, 1.03}},
                  {1.01, 1.02, 1.03, 1.04},
                  {{{0, Began, {0, 0}, kZero}},
                   {{0, Still, {0, 0}, kZero}, {1, Began, {50, 50}, kZero}},
                   {{0, Ended, {0, 0}, kZero}, {1, Still, {50, 50}, kZero}},
                   {{1, Still, {50, 50}, kZero}}}},
        // The built-in player and scripts queue undated touches just before a tick.
        DatedCase{"UndatedEventsGoToTheNextTick",
                  {{D, 2, {7, 7}, kUndated}, {M, 2, {9, 7}, kUndated}},
                  {0.0},
                  {{{2, Began, {9, 7}, kZero}}}}),
    [](const auto& row) { return std::string(row.param.name); });

// The event at 5.0 lies after the end at 4.0, so the first tick leaves it queued. The second tick
// has no end set and takes it regardless of its time.
TEST(InputSystem, ATickWithoutAnEndTakesEverythingQueued) {
    InputSystem input;
    input.QueueTouchDown(0, {1, 1}, 5.0);
    input.SetTickEnd(4.0);
    input.BeginTick();
    EXPECT_TRUE(input.touches().empty());
    input.BeginTick();
    ASSERT_EQ(input.touches().size(), 1u) << "the end holds for one tick only";
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
}

// Pointer moves and the back key follow the same times as touches: with an end of 1.01 only the
// move at 1.00 is applied, and the move and key at 1.02 stay queued until the tick that ends at
// 1.03.
TEST(InputSystem, KeysAndThePointerWaitForTheirTick) {
    InputSystem input;
    input.QueuePointerMove({10, 10}, 1.00);
    input.QueuePointerMove({20, 20}, 1.02);
    input.QueueBackKey(1.02);
    input.SetTickEnd(1.01);
    input.BeginTick();
    EXPECT_EQ(input.pointerPosition(), (Vector2{10, 10}));
    EXPECT_FALSE(input.backKeyDown());
    input.SetTickEnd(1.03);
    input.BeginTick();
    EXPECT_EQ(input.pointerPosition(), (Vector2{20, 20}));
    EXPECT_TRUE(input.backKeyDown());

    // Queued out of time order on purpose. The tick ending at 1.05 must pass over the move dated
    // 2.0 to reach the one at 1.04, and the skipped move must still arrive in its own tick.
    input.QueuePointerMove({30, 30}, 2.0);
    input.QueuePointerMove({40, 40}, 1.04);
    input.SetTickEnd(1.05);
    input.BeginTick();
    EXPECT_EQ(input.pointerPosition(), (Vector2{40, 40})) << "a note still to come holds back no other";
    input.SetTickEnd(2.0);
    input.BeginTick();
    EXPECT_EQ(input.pointerPosition(), (Vector2{30, 30}));
}

// The pause key does not count as back until SetPauseKeyIsBack allows it. A tick uses up the press
// either way, so switching the setting on later does not revive an old one.
TEST(InputSystem, ThePauseKeyIsTheBackKeyOnlyWhereAllowed) {
    InputSystem input;
    input.QueuePauseKey();
    input.BeginTick();
    EXPECT_FALSE(input.backKeyDown());
    input.SetPauseKeyIsBack(true);
    input.BeginTick();
    EXPECT_FALSE(input.backKeyDown()) << "a press where it meant nothing is not kept for later";
    input.QueuePauseKey();
    input.BeginTick();
    EXPECT_TRUE(input.backKeyDown());
}

}  // namespace
}  // namespace engine
