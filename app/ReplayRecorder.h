#pragma once

#include "app/ReplayFile.h"

#include "engine/core/Vector2.h"

#include <cstddef>
#include <cstdint>

namespace engine {
class InputSystem;
}

namespace app {

// Writes down, after each tick, the input that tick saw: touches that began,
// moved, ended or were cancelled, the back key, and the pointer where the
// touches alone would not put it. The events go into a buffer sized up
// front, so a tick records without allocating. When a tick's events do not
// fit, recording stops there: the replay is marked truncated and ends with
// the last tick it holds whole.
class ReplayRecorder {
public:
    // About four hours of the built-in player (some 17 events a second),
    // reserved as the recording starts.
    static constexpr std::size_t kDefaultCapacity = 1 << 18;

    // `start` holds what the run plays from; its events are ignored.
    explicit ReplayRecorder(ReplayFile start, std::size_t capacity = kDefaultCapacity);

    // After the tick numbered `tick` (the engine's count once it has run).
    void Note(const engine::InputSystem& input, int64_t tick);
    bool full() const { return replay_.truncated; }
    std::size_t capacity() const { return capacity_; }
    // The replay of the ticks so far.
    const ReplayFile& replay() const { return replay_; }

private:
    std::size_t EventsOf(const engine::InputSystem& input, bool& pointerNoted) const;
    void Push(ReplayEvent event) { replay_.events.push_back(event); }

    ReplayFile replay_;
    std::size_t capacity_;
    // Where the pointer was after the last tick recorded.
    bool hadPointer_ = false;
    engine::Vector2 pointer_;
};

}  // namespace app
