#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

// The touch list of one tick. The platform queues what happened between two
// ticks; BeginTick turns it into this tick's list, at most one phase per
// finger per tick, so a short tap is still seen Began and then Ended.
// Positions are reference pixels.
//
// An event may carry the real time it happened (seconds on the platform's
// clock). When the runner says which real time a tick stands for
// (SetTickEnd), that tick takes only the events up to then and later ones
// wait for their own tick, so a display that runs several ticks a frame
// still shows a moving finger moving in each. Undated events go to the
// next tick.
class InputSystem {
public:
    static constexpr double kUndated = -std::numeric_limits<double>::infinity();

    InputSystem();

    void QueueTouchDown(int fingerId, Vector2 position, double time = kUndated);
    void QueueTouchMove(int fingerId, Vector2 position, double time = kUndated);
    void QueueTouchUp(int fingerId, Vector2 position, double time = kUndated);
    void QueueTouchCancel(int fingerId, Vector2 position, double time = kUndated);
    // The mouse moved with no button held: only the pointer follows.
    void QueuePointerMove(Vector2 position, double time = kUndated);
    void QueueBackKey(double time = kUndated);
    // A key that is the back key only while the runner allows it (P inside
    // a level); otherwise it does nothing.
    void QueuePauseKey(double time = kUndated);
    void SetPauseKeyIsBack(bool isBack) { pauseKeyIsBack_ = isBack; }

    // The next tick takes the events dated up to `time` (and every undated
    // one); later ones wait. Without it a tick takes everything queued.
    void SetTickEnd(double time) { tickEnd_ = time; }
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
    static constexpr double kEverything = std::numeric_limits<double>::infinity();

    struct Step {
        TouchPhase phase;
        Vector2 position;
        uint64_t sequence;  // queue order, to list new touches in the order they began
        double time;
    };

    // A key press waiting for its tick; presses before one tick are one press.
    struct KeyPress {
        bool queued = false;
        double time = kUndated;

        void Queue(double at);
        bool TakeIfDue(double tickEnd);
    };

    struct PointerNote {
        Vector2 position;
        double time;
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
        bool hasDue(double tickEnd) const { return hasPending() && pending[pendingHead].time <= tickEnd; }
        void Push(const Step& step) { pending.push_back(step); }
        // The first waiting step; a Began or Moved takes the moves due after it.
        Step PopDue(double tickEnd);
        void DropPopped();
    };

    Track* Find(int fingerId);
    Track& FindOrAcquire(int fingerId);
    Track& AddTrack();
    void NotePointer(Vector2 position, double time);
    void QueueRelease(int fingerId, Vector2 position, TouchPhase phase, double time);
    void TakeDuePointer();
    void TakeDueKeys();

    void AdvanceListedTouches();
    void ListNewTouches();
    void Show(Track& track, const Step& step);
    void ReleaseIfIdle(Track& track);

    std::vector<Track> tracks_;
    std::vector<size_t> listedSlots_;  // tracks in this tick's list, in list order
    std::vector<Touch> touches_;
    uint64_t nextSequence_ = 0;
    double tickEnd_ = kEverything;

    KeyPress backKey_;
    KeyPress pauseKey_;
    bool pauseKeyIsBack_ = false;
    bool backKeyDown_ = false;

    std::vector<PointerNote> pointerNotes_;
    bool hasPointer_ = false;
    Vector2 pointerPosition_;
};

}  // namespace engine
