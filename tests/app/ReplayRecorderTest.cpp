#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"

#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace app {
namespace {

using engine::InputSystem;
using engine::Vector2;

// What one tick saw, to the bit.
struct Seen {
    std::vector<engine::Touch> touches;
    bool back = false;
    bool hasPointer = false;
    Vector2 pointer;
};

void ExpectSame(const Seen& recorded, const Seen& replayed, int tick) {
    ASSERT_EQ(replayed.touches.size(), recorded.touches.size()) << "tick " << tick;
    for (std::size_t i = 0; i < recorded.touches.size(); ++i) {
        const engine::Touch& a = recorded.touches[i];
        const engine::Touch& b = replayed.touches[i];
        EXPECT_EQ(b.fingerId, a.fingerId) << "tick " << tick << " touch " << i;
        EXPECT_EQ(b.phase, a.phase) << "tick " << tick << " touch " << i;
        EXPECT_TRUE(b.position.x == a.position.x && b.position.y == a.position.y) << "tick " << tick;
        EXPECT_TRUE(b.deltaPosition.x == a.deltaPosition.x && b.deltaPosition.y == a.deltaPosition.y)
            << "tick " << tick;
    }
    EXPECT_EQ(replayed.back, recorded.back) << "tick " << tick;
    EXPECT_EQ(replayed.hasPointer, recorded.hasPointer) << "tick " << tick;
    EXPECT_TRUE(replayed.pointer.x == recorded.pointer.x && replayed.pointer.y == recorded.pointer.y)
        << "tick " << tick;
}

Seen Look(const InputSystem& input) {
    return {input.touches(), input.backKeyDown(), input.hasPointer(), input.pointerPosition()};
}

// A person's hands between ticks, as the window queues them: several moves
// a tick (only the last counts), a tap inside one tick, two fingers down in
// the order opposite to their ids, a finger lifted and put down again, the
// mouse hovering with no button, fractions of a pixel, a cancel, the back key.
using Hands = std::function<void(InputSystem&, int tick)>;
const Hands kHands = [](InputSystem& in, int tick) {
    switch (tick) {
        case 2: in.QueuePointerMove({100.25f, 200.5f}); break;
        case 3:
            in.QueueTouchDown(7, {1400.0f, 540.0f});
            in.QueueTouchDown(2, {320.0f, 900.0f});
            break;
        case 4:
            in.QueueTouchMove(2, {320.0f, 880.0f});
            in.QueueTouchMove(2, {321.3f, 860.7f});
            in.QueuePointerMove({5.0f, 5.0f});
            break;
        case 5:
            in.QueueTouchUp(7, {1400.0f, 540.0f});
            in.QueueTouchMove(2, {322.0f, 850.0f});
            break;
        case 6: in.QueueTouchDown(7, {1401.0f, 541.0f}); break;
        case 8:
            in.QueueTouchDown(9, {10.0f, 10.0f});
            in.QueueTouchUp(9, {12.0f, 14.0f});
            break;
        case 10:
            in.QueueTouchCancel(2, {322.0f, 850.0f});
            in.QueueBackKey();
            break;
        case 12: in.QueuePauseKey(); break;
        case 13: in.QueueTouchUp(7, {1401.0f, 541.0f}); break;
        default: break;
    }
};
constexpr int kTicks = 16;

TEST(ReplayRecorder, PlaysBackWhatEveryTickSaw) {
    InputSystem live;
    live.SetPauseKeyIsBack(true);
    ReplayRecorder recorder(ReplayFile{});
    std::vector<Seen> seen;
    for (int tick = 1; tick <= kTicks; ++tick) {
        kHands(live, tick);
        live.BeginTick();
        recorder.Note(live, tick);
        seen.push_back(Look(live));
    }
    const ParseResult<ReplayFile> stored = ReplayFile::Decode(recorder.replay().Encode());
    ASSERT_TRUE(stored) << stored.error();
    EXPECT_EQ(stored.value().lastTick, kTicks);
    EXPECT_FALSE(stored.value().truncated);

    InputSystem replayed;
    ReplayPlayer player(stored.value());
    for (int tick = 1; tick <= kTicks; ++tick) {
        EXPECT_FALSE(player.Finished(tick - 1));
        player.Feed(replayed, tick);
        replayed.BeginTick();
        ExpectSame(seen[static_cast<std::size_t>(tick - 1)], Look(replayed), tick);
    }
    EXPECT_TRUE(player.Finished(kTicks));
}

// Ticks that see nothing new (a held finger, no input) cost no event.
TEST(ReplayRecorder, NotesOnlyWhatChanged) {
    InputSystem live;
    ReplayRecorder recorder(ReplayFile{});
    live.QueueTouchDown(0, {320.0f, 900.0f});
    for (int tick = 1; tick <= 100; ++tick) {
        live.BeginTick();
        recorder.Note(live, tick);
    }
    ASSERT_EQ(recorder.replay().events.size(), 1u);
    EXPECT_EQ(recorder.replay().events[0], (ReplayEvent{1, ReplayEvent::Kind::Down, 0, 320.0f, 900.0f}));
    EXPECT_EQ(recorder.replay().lastTick, 100);
}

// A full buffer never grows in play: the recording stops at the last tick it
// holds whole, says it was truncated, and still plays back to there.
TEST(ReplayRecorder, AFullBufferEndsTheRecordingAtTheLastWholeTick) {
    InputSystem live;
    live.SetPauseKeyIsBack(true);
    // Ticks 3 and 4 see two touch events each.
    ReplayRecorder recorder(ReplayFile{}, 3);
    for (int tick = 1; tick <= kTicks; ++tick) {
        kHands(live, tick);
        live.BeginTick();
        recorder.Note(live, tick);
    }
    const ReplayFile& replay = recorder.replay();
    EXPECT_TRUE(recorder.full());
    EXPECT_TRUE(replay.truncated);
    EXPECT_EQ(replay.lastTick, 3);
    EXPECT_EQ(replay.events.size(), 3u);  // the pointer at 2, two fingers down at 3
    EXPECT_EQ(replay.events.capacity(), 3u);
}

}  // namespace
}  // namespace app
