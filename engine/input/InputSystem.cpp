#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {

namespace {

// Enough for every finger of two hands plus the mouse without growing.
constexpr size_t kExpectedFingers = 11;
// Starting room for one finger's queue, such as a down, two moves and an up; a longer queue simply
// grows.
constexpr size_t kExpectedStepsPerFinger = 4;

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

InputSystem::Step InputSystem::Track::PopDue(double tickEnd) {
    Step step = pending[pendingHead++];
    const bool absorbsMoves = step.phase == TouchPhase::Began || step.phase == TouchPhase::Moved;
    // A Began at x 0 followed by due moves to 5 and 9 comes out as one Began at 9. An Ended or
    // Canceled stops the run and waits for a later tick.
    while (absorbsMoves && hasDue(tickEnd) && pending[pendingHead].phase == TouchPhase::Moved) {
        step.position = pending[pendingHead++].position;
    }
    DropPopped();
    return step;
}

void InputSystem::Track::DropPopped() {
    // Taken steps stay in front of the head until the queue is used up; clearing then keeps the
    // capacity for reuse.
    if (pendingHead == pending.size()) {
        pending.clear();
        pendingHead = 0;
    }
}

void InputSystem::KeyPress::Queue(double at) {
    // A press still waiting keeps its own time, and a second one merges into it.
    if (queued) return;
    queued = true;
    time = at;
}

bool InputSystem::KeyPress::TakeIfDue(double tickEnd) {
    if (!queued || time > tickEnd) return false;
    queued = false;
    return true;
}

InputSystem::InputSystem() {
    pointerNotes_.reserve(kExpectedFingers * kExpectedStepsPerFinger);
    listedSlots_.reserve(kExpectedFingers);
    touches_.reserve(kExpectedFingers);
    // Made free now, so a finger first seen in play takes one without allocating.
    tracks_.reserve(kExpectedFingers);
    while (tracks_.size() < kExpectedFingers) AddTrack();
}

void InputSystem::QueueTouchDown(int fingerId, Vector2 position, double time) {
    Track& track = FindOrAcquire(fingerId);
    if (track.down) {
        // A second down without an up: the finger is still the same touch.
        QueueTouchMove(fingerId, position, time);
        return;
    }
    // Noted only on this path, as QueueTouchMove above notes the pointer itself.
    NotePointer(position, time);
    track.Push({TouchPhase::Began, position, nextSequence_++, time});
    track.down = true;
}

void InputSystem::QueueTouchMove(int fingerId, Vector2 position, double time) {
    NotePointer(position, time);
    Track* track = Find(fingerId);
    if (track == nullptr || !track->down) return;
    track->Push({TouchPhase::Moved, position, nextSequence_++, time});
}

void InputSystem::QueueTouchUp(int fingerId, Vector2 position, double time) {
    QueueRelease(fingerId, position, TouchPhase::Ended, time);
}

void InputSystem::QueueTouchCancel(int fingerId, Vector2 position, double time) {
    QueueRelease(fingerId, position, TouchPhase::Canceled, time);
}

void InputSystem::QueuePointerMove(Vector2 position, double time) { NotePointer(position, time); }

void InputSystem::QueueBackKey(double time) { backKey_.Queue(time); }

void InputSystem::QueuePauseKey(double time) { pauseKey_.Queue(time); }

void InputSystem::QueueRelease(int fingerId, Vector2 position, TouchPhase phase, double time) {
    // The pointer follows even when the finger has no open touch and the release is dropped.
    NotePointer(position, time);
    Track* track = Find(fingerId);
    if (track == nullptr || !track->down) return;
    track->Push({phase, position, nextSequence_++, time});
    // The slot stays in use until its steps have been shown, so a quick second press by this
    // finger queues behind the release.
    track->down = false;
}

void InputSystem::NotePointer(Vector2 position, double time) { pointerNotes_.push_back({position, time}); }

void InputSystem::BeginTick() {
    TakeDueKeys();
    TakeDuePointer();
    touches_.clear();
    AdvanceListedTouches();
    ListNewTouches();
    // The limit holds for one tick; without a new SetTickEnd the next one takes everything.
    tickEnd_ = kEverything;
}

// A pause key pressed where it is not the back key is dropped, not kept for later.
void InputSystem::TakeDueKeys() {
    const bool paused = pauseKey_.TakeIfDue(tickEnd_) && pauseKeyIsBack_;
    // backKey_ is asked first so its press is used up even when paused is already true; the other
    // way round, the short circuit would leave it queued for a later tick.
    backKeyDown_ = backKey_.TakeIfDue(tickEnd_) || paused;
}

// Every note due, in queue order; a later-dated one (a key's flick still
// to come) holds back no other.
void InputSystem::TakeDuePointer() {
    size_t kept = 0;
    for (const PointerNote& note : pointerNotes_) {
        if (note.time <= tickEnd_) {
            pointerPosition_ = note.position;
            hasPointer_ = true;
        } else {
            pointerNotes_[kept++] = note;
        }
    }
    pointerNotes_.resize(kept);
}

// Touches listed last tick keep their place: a finished one leaves, one with
// a step due shows it, any other stands still.
void InputSystem::AdvanceListedTouches() {
    size_t kept = 0;
    for (const size_t slot : listedSlots_) {
        Track& track = tracks_[slot];
        // This is the phase shown last tick, so the end has been seen. If the finger has pressed
        // again, the track keeps its slot and ListNewTouches can list it anew in this same tick.
        if (IsFinished(track.phase)) {
            track.listed = false;
            ReleaseIfIdle(track);
            continue;
        }
        if (track.hasDue(tickEnd_)) {
            Show(track, track.PopDue(tickEnd_));
        } else {
            track.phase = TouchPhase::Stationary;
            touches_.push_back({track.fingerId, track.position, Vector2{}, TouchPhase::Stationary});
        }
        listedSlots_[kept++] = slot;
    }
    listedSlots_.resize(kept);
}

// Fingers that began since last tick join the end of the list in the order
// they went down. Their first waiting step is always a Began.
void InputSystem::ListNewTouches() {
    const size_t firstNew = listedSlots_.size();
    for (size_t slot = 0; slot < tracks_.size(); ++slot) {
        const Track& track = tracks_[slot];
        if (track.inUse && !track.listed && track.hasDue(tickEnd_)) listedSlots_.push_back(slot);
    }
    const auto newStart = listedSlots_.begin() + static_cast<std::ptrdiff_t>(firstNew);
    // Slots are reused, so their order says nothing about age: a Began with sequence 3 in slot 2
    // goes before one with sequence 7 in slot 0. Sorting reads each queue's head, so it must
    // finish before the loop below pops any.
    std::sort(newStart, listedSlots_.end(), [this](size_t a, size_t b) {
        const Track& first = tracks_[a];
        const Track& second = tracks_[b];
        return first.pending[first.pendingHead].sequence < second.pending[second.pendingHead].sequence;
    });
    for (auto it = newStart; it != listedSlots_.end(); ++it) {
        Track& track = tracks_[*it];
        track.listed = true;
        Show(track, track.PopDue(tickEnd_));
    }
}

void InputSystem::Show(Track& track, const Step& step) {
    // A Began gets no delta because a reused track may still hold the position of an earlier
    // touch. Otherwise a step from x 100 to 130 gives 30.
    const Vector2 delta = step.phase == TouchPhase::Began ? Vector2{} : step.position - track.position;
    track.phase = step.phase;
    track.position = step.position;
    touches_.push_back({track.fingerId, step.position, delta, step.phase});
}

void InputSystem::ReleaseIfIdle(Track& track) {
    if (!track.down && !track.hasPending()) track.inUse = false;
}

InputSystem::Track* InputSystem::Find(int fingerId) {
    for (Track& track : tracks_) {
        if (track.inUse && track.fingerId == fingerId) return &track;
    }
    return nullptr;
}

InputSystem::Track& InputSystem::FindOrAcquire(int fingerId) {
    if (Track* known = Find(fingerId)) return *known;
    for (Track& track : tracks_) {
        if (!track.inUse) {
            track.fingerId = fingerId;
            track.inUse = true;
            return track;
        }
    }
    Track& added = AddTrack();
    added.fingerId = fingerId;
    added.inUse = true;
    return added;
}

InputSystem::Track& InputSystem::AddTrack() {
    Track& added = tracks_.emplace_back();
    added.pending.reserve(kExpectedStepsPerFinger);
    // The tick's lists can then hold every finger without growing in BeginTick.
    listedSlots_.reserve(tracks_.size());
    touches_.reserve(tracks_.size());
    return added;
}

// Keeps the tracks and their buffers for reuse, and leaves pauseKeyIsBack_ as set. Later moves of
// a finger still held reach only the pointer until its next down.
void InputSystem::Clear() {
    for (Track& track : tracks_) {
        track.inUse = false;
        track.down = false;
        track.listed = false;
        track.pending.clear();
        track.pendingHead = 0;
    }
    listedSlots_.clear();
    touches_.clear();
    nextSequence_ = 0;
    tickEnd_ = kEverything;
    backKey_ = KeyPress{};
    pauseKey_ = KeyPress{};
    backKeyDown_ = false;
    pointerNotes_.clear();
    hasPointer_ = false;
    pointerPosition_ = Vector2{};
}

}  // namespace engine
