/*
 * Hands recorded events to the input system through a cursor that only moves forward, so the
 * events must be sorted by tick and Feed called with rising ticks.
 */
#include "app/ReplayPlayer.h"

#include "engine/input/InputSystem.h"

namespace app {

namespace {

void Queue(engine::InputSystem& input, const ReplayEvent& event) {
    const engine::Vector2 at{event.x, event.y};
    switch (event.kind) {
        case ReplayEvent::Kind::Down: input.QueueTouchDown(event.fingerId, at); break;
        case ReplayEvent::Kind::Move: input.QueueTouchMove(event.fingerId, at); break;
        case ReplayEvent::Kind::Up: input.QueueTouchUp(event.fingerId, at); break;
        case ReplayEvent::Kind::Cancel: input.QueueTouchCancel(event.fingerId, at); break;
        case ReplayEvent::Kind::Pointer: input.QueuePointerMove(at); break;
        case ReplayEvent::Kind::Back: input.QueueBackKey(); break;
    }
}

}  // namespace

void ReplayPlayer::Feed(engine::InputSystem& input, int64_t tick) {
    const auto& events = replay_.events;
    while (next_ < events.size() && events[next_].tick < tick) ++next_;
    // With events at ticks 3, 5, 5 and 9, a first Feed for tick 5 passes over one, queues two in
    // stored order and leaves next_ at 3, on the event for tick 9.
    for (; next_ < events.size() && events[next_].tick == tick; ++next_) Queue(input, events[next_]);
}

}  // namespace app
