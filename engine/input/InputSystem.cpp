#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Enough for every finger of two hands plus the mouse without growing.
constexpr size_t kExpectedFingers = 11;
constexpr size_t kExpectedStepsPerFinger = 4;

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void InputSystem::Track::Push(TouchPhase stepPhase, Vector2 stepPosition, uint64_t sequence) {
    pending.push_back({stepPhase, stepPosition, sequence});
}

InputSystem::Step InputSystem::Track::Pop() {
    const Step step = pending[pendingHead++];
    if (pendingHead == pending.size()) {
        pending.clear();
        pendingHead = 0;
    }
    return step;
}

InputSystem::InputSystem() {
    tracks_.reserve(kExpectedFingers);
    listedSlots_.reserve(kExpectedFingers);
    touches_.reserve(kExpectedFingers);
}

void InputSystem::QueueTouchDown(int fingerId, Vector2 position) {
    Track& track = FindOrAcquire(fingerId);
    if (track.down) {
        // A second down without an up: the finger is still the same touch.
        QueueTouchMove(fingerId, position);
        return;
    }
    NotePointer(position);
    track.Push(TouchPhase::Began, position, nextSequence_++);
    track.down = true;
}

void InputSystem::QueueTouchMove(int fingerId, Vector2 position) {
    NotePointer(position);
    Track* track = Find(fingerId);
    if (track == nullptr || !track->down) return;
    // While the finger is down its last waiting step is a Began or a Moved:
    // further moves only carry it to the newest position.
    if (track->hasPending()) {
        track->lastPending().position = position;
    } else {
        track->Push(TouchPhase::Moved, position, nextSequence_++);
    }
}

void InputSystem::QueueTouchUp(int fingerId, Vector2 position) { QueueRelease(fingerId, position, TouchPhase::Ended); }

void InputSystem::QueueTouchCancel(int fingerId, Vector2 position) {
    QueueRelease(fingerId, position, TouchPhase::Canceled);
}

void InputSystem::QueuePointerMove(Vector2 position) { NotePointer(position); }

void InputSystem::QueueBackKey() { backKeyQueued_ = true; }

void InputSystem::QueueRelease(int fingerId, Vector2 position, TouchPhase phase) {
    NotePointer(position);
    Track* track = Find(fingerId);
    if (track == nullptr || !track->down) return;
    track->Push(phase, position, nextSequence_++);
    track->down = false;
}

void InputSystem::NotePointer(Vector2 position) {
    queuedPointer_ = position;
    pointerQueued_ = true;
}

void InputSystem::BeginTick() {
    backKeyDown_ = std::exchange(backKeyQueued_, false);
    if (std::exchange(pointerQueued_, false)) {
        pointerPosition_ = queuedPointer_;
        hasPointer_ = true;
    }
    touches_.clear();
    AdvanceListedTouches();
    ListNewTouches();
}

// Touches listed last tick keep their place: a finished one leaves, one with
// a waiting step shows it, any other stands still.
void InputSystem::AdvanceListedTouches() {
    size_t kept = 0;
    for (const size_t slot : listedSlots_) {
        Track& track = tracks_[slot];
        if (IsFinished(track.phase)) {
            track.listed = false;
            ReleaseIfIdle(track);
            continue;
        }
        if (track.hasPending()) {
            Show(track, track.Pop());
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
        if (track.inUse && !track.listed && track.hasPending()) listedSlots_.push_back(slot);
    }
    const auto newStart = listedSlots_.begin() + static_cast<std::ptrdiff_t>(firstNew);
    std::sort(newStart, listedSlots_.end(), [this](size_t a, size_t b) {
        const Track& first = tracks_[a];
        const Track& second = tracks_[b];
        return first.pending[first.pendingHead].sequence < second.pending[second.pendingHead].sequence;
    });
    for (auto it = newStart; it != listedSlots_.end(); ++it) {
        Track& track = tracks_[*it];
        track.listed = true;
        Show(track, track.Pop());
    }
}

void InputSystem::Show(Track& track, const Step& step) {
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
    Track& added = tracks_.emplace_back();
    added.fingerId = fingerId;
    added.inUse = true;
    added.pending.reserve(kExpectedStepsPerFinger);
    // The tick's lists can then hold every finger without growing in BeginTick.
    listedSlots_.reserve(tracks_.size());
    touches_.reserve(tracks_.size());
    return added;
}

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
    backKeyQueued_ = false;
    backKeyDown_ = false;
    pointerQueued_ = false;
    hasPointer_ = false;
    pointerPosition_ = Vector2{};
}

}  // namespace engine
