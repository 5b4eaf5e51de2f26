/*
 * Turns the input system's state after each tick into replay events. Note first asks EventsOf how
 * many events the tick needs and stores them only if they all fit, so no tick is held in part. The
 * pointer's state is carried from tick to tick, because EventsOf has to work out where a replay
 * would leave the pointer.
 */
#include "app/ReplayRecorder.h"

#include "engine/input/InputSystem.h"

namespace app {

namespace {

bool Recorded(engine::TouchPhase phase) { return phase != engine::TouchPhase::Stationary; }

ReplayEvent::Kind KindOf(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began: return ReplayEvent::Kind::Down;
        case engine::TouchPhase::Moved: return ReplayEvent::Kind::Move;
        case engine::TouchPhase::Ended: return ReplayEvent::Kind::Up;
        default: return ReplayEvent::Kind::Cancel;
    }
}

bool SamePoint(engine::Vector2 a, engine::Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

ReplayRecorder::ReplayRecorder(ReplayFile start, std::size_t capacity)
    : replay_(std::move(start)), capacity_(capacity) {
    replay_.events.clear();
    replay_.events.reserve(capacity_);
    replay_.truncated = false;
}

// Played back, each touch event moves the pointer to its position, so the
// pointer needs an event of its own only when it ended up elsewhere.
std::size_t ReplayRecorder::EventsOf(const engine::InputSystem& input, bool& pointerNoted) const {
    std::size_t count = input.backKeyDown() ? 1 : 0;
    bool replayedPointer = hadPointer_;
    engine::Vector2 replayedAt = pointer_;
    for (const engine::Touch& touch : input.touches()) {
        if (!Recorded(touch.phase)) continue;
        ++count;
        replayedPointer = true;
        replayedAt = touch.position;
    }
    // If the pointer was at (5, 5) and a touch is now at (8, 2), a replay puts it at (8, 2); an
    // event is added only when the real one is elsewhere.
    pointerNoted = input.hasPointer() && (!replayedPointer || !SamePoint(replayedAt, input.pointerPosition()));
    return count + (pointerNoted ? 1 : 0);
}

void ReplayRecorder::Note(const engine::InputSystem& input, int64_t tick) {
    if (full()) return;
    bool pointerNoted = false;
    // With 3 events held and room for 4, a tick that needs 2 gives 5 > 4: nothing of it is stored
    // and lastTick stays at the tick before.
    if (replay_.events.size() + EventsOf(input, pointerNoted) > capacity_) {
        replay_.truncated = true;
        return;
    }
    for (const engine::Touch& touch : input.touches()) {
        if (!Recorded(touch.phase)) continue;
        Push({tick, KindOf(touch.phase), touch.fingerId, touch.position.x, touch.position.y});
    }
    // Comes after the touches, so that on playback the pointer's own position is the last one
    // queued.
    if (pointerNoted) {
        const engine::Vector2 at = input.pointerPosition();
        Push({tick, ReplayEvent::Kind::Pointer, 0, at.x, at.y});
    }
    if (input.backKeyDown()) Push({tick, ReplayEvent::Kind::Back, 0, 0.0f, 0.0f});
    hadPointer_ = input.hasPointer();
    pointer_ = input.pointerPosition();
    // Moves on for ticks without input too, so a replay also runs through a quiet ending.
    replay_.lastTick = tick;
}

}  // namespace app
