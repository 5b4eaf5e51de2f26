#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The touch list of one tick. The platform queues what happened between two
// ticks; BeginTick turns it into this tick's list, at most one phase per
// finger per tick, so a short tap is still seen Began and then Ended.
// Positions are reference pixels.
class InputSystem {
public:
    InputSystem();

    void QueueTouchDown(int fingerId, Vector2 position);
    void QueueTouchMove(int fingerId, Vector2 position);
    void QueueTouchUp(int fingerId, Vector2 position);
    void QueueTouchCancel(int fingerId, Vector2 position);
    // The mouse moved with no button held: only the pointer follows.
    void QueuePointerMove(Vector2 position);
    void QueueBackKey();

    // Fixes this tick's touches, back key and pointer from what was queued.
    void BeginTick();
    // Forgets every touch, queued event and the pointer.
    void Clear();

    const std::vector<Touch>& touches() const { return touches_; }
    bool backKeyDown() const { return backKeyDown_; }
    // Last known position of the mouse or of a touch, as of this tick.
    Vector2 pointerPosition() const { return pointerPosition_; }
    bool hasPointer() const { return hasPointer_; }

private:
    struct Step {
        TouchPhase phase;
        Vector2 position;
        uint64_t sequence;  // queue order, to list new touches in the order they began
    };

    // One finger's state; slots are reused so steady play allocates nothing.
    struct Track {
        int fingerId = 0;
        bool inUse = false;
        bool down = false;    // after every queued event
        bool listed = false;  // in this tick's list
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
        std::vector<Step> pending;
        size_t pendingHead = 0;

        bool hasPending() const { return pendingHead < pending.size(); }
        Step& lastPending() { return pending.back(); }
        void Push(TouchPhase stepPhase, Vector2 stepPosition, uint64_t sequence);
        Step Pop();
    };

    Track* Find(int fingerId);
    Track& FindOrAcquire(int fingerId);
    void NotePointer(Vector2 position);
    void QueueRelease(int fingerId, Vector2 position, TouchPhase phase);

    void AdvanceListedTouches();
    void ListNewTouches();
    void Show(Track& track, const Step& step);
    void ReleaseIfIdle(Track& track);

    std::vector<Track> tracks_;
    std::vector<size_t> listedSlots_;  // tracks in this tick's list, in list order
    std::vector<Touch> touches_;
    uint64_t nextSequence_ = 0;

    bool backKeyQueued_ = false;
    bool backKeyDown_ = false;

    bool pointerQueued_ = false;
    Vector2 queuedPointer_;
    bool hasPointer_ = false;
    Vector2 pointerPosition_;
};

}  // namespace engine
