#include "app/CasualPlayer.h"

#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "game/level/SceneController.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// A person's limits, as docs/PLAYTEST.md lists them: the levels are tuned to
// these, so they stay as they are.
constexpr int kSteerFinger = 0;
constexpr int kRightFinger = 1;
// A person leads the bird's motion by about their own delay.
constexpr float kLeadSeconds = 0.25f;
constexpr float kHeightError = 0.9f;
constexpr float kDiveAbove = 3.0f;
constexpr float kShortestSwipe = 60.0f;
constexpr float kLongestSwipe = 150.0f;
constexpr int kQuickestSwipe = 5;
constexpr int kSlowestSwipe = 12;
constexpr float kSidewaysShare = 0.25f;
constexpr float kSwipeLeft = 200.0f;
constexpr float kSwipeRight = 700.0f;
constexpr float kUpSwipeLow = 250.0f;
constexpr float kUpSwipeHigh = 400.0f;
constexpr float kDownSwipeLow = 700.0f;
constexpr float kDownSwipeHigh = 850.0f;
// The screen shows what a lift did a frame after the tick that took it.
constexpr int kFrameAfterLift = 2;
constexpr float kAimTolerance = 1.5f;
constexpr engine::Vector2 kFireSpot{1400.0f, 540.0f};
constexpr int kShortestTapGap = 12;
constexpr int kLongestTapGap = 20;
constexpr int kShortestHold = 3;
constexpr int kLongestHold = 6;
constexpr float kTapSpread = 50.0f;
// A touch screen reports a finger in whole eighths of a reference pixel.
constexpr float kTouchSteps = 8.0f;

float Eighths(float value) { return std::round(value * kTouchSteps) / kTouchSteps; }
float EighthsTowardZero(float value) { return std::trunc(value * kTouchSteps) / kTouchSteps; }

engine::Vector2 OnScreen(engine::Vector2 finger) { return {Eighths(finger.x), Eighths(finger.y)}; }

// A steady finger's move on the screen's grid, the swipe still within the
// lengths and the sideways share above.
engine::Vector2 SwipeStep(float length, float sideways, int moves, bool up) {
    const float perMove = 1.0f / static_cast<float>(moves);
    const float shortest = std::ceil(kShortestSwipe * perMove * kTouchSteps) / kTouchSteps;
    const float longest = std::floor(kLongestSwipe * perMove * kTouchSteps) / kTouchSteps;
    const float along = std::clamp(Eighths(length * perMove), shortest, longest);
    const float widest = EighthsTowardZero(kSidewaysShare * along);
    const float across = std::clamp(Eighths(sideways * perMove), -widest, widest);
    return {across, up ? along : -along};
}

}  // namespace

CasualPlayer::CasualPlayer(engine::Engine& engine, uint64_t seed)
    : engine_(engine), watch_(engine), reader_(engine), noise_(seed) {
    heightError_ = noise_.Between(-kHeightError, kHeightError);
}

void CasualPlayer::Act() {
    if (watch_.outcome() != RunWatch::Outcome::Playing || watch_.countdownShown()) {
        Reset();
        return;
    }
    reader_.Look();
    if (!reader_.sight().bird) {
        Reset();
        return;
    }
    ++playTicks_;
    Remember();
    Steer();
    Shoot();
}

void CasualPlayer::Remember() {
    memory_[static_cast<std::size_t>(remembered_) % memory_.size()] = reader_.sight();
    ++remembered_;
}

const ScreenReader::Sight& CasualPlayer::SeenAgo(int ticks) const {
    return memory_[static_cast<std::size_t>(remembered_ - 1 - ticks) % memory_.size()];
}

// Out of play the fingers come up and what was seen is forgotten, so a new
// run is never judged by the last one's screen.
void CasualPlayer::Reset() {
    for (auto [finger, stroke] : {std::pair{kSteerFinger, &steering_}, std::pair{kRightFinger, &right_}}) {
        if (stroke->down) Lift(finger, *stroke);
        stroke->restLeft = 0;
    }
    remembered_ = 0;
    firing_ = false;
}

void CasualPlayer::Steer() {
    if (Continue(kSteerFinger, steering_)) return;
    if (steering_.restLeft > 0) {
        --steering_.restLeft;
        return;
    }
    if (HasSeen(steering_.reaction)) DecideSwipe(SeenAgo(steering_.reaction));
}

void CasualPlayer::DecideSwipe(const ScreenReader::Sight& seen) {
    const float expected = seen.bird->y + seen.birdVelocity.y * kLeadSeconds;
    const float aimed = course_.Height(seen) + heightError_;
    if (expected < aimed) {
        StartSwipe(true);
    } else if (expected > aimed + kDiveAbove) {
        StartSwipe(false);
    }
}

void CasualPlayer::StartSwipe(bool up) {
    const float length = noise_.Between(kShortestSwipe, kLongestSwipe);
    const int moves = noise_.Between(kQuickestSwipe, kSlowestSwipe);
    const float sideways = noise_.Between(-kSidewaysShare, kSidewaysShare) * length;
    const float startY = up ? noise_.Between(kUpSwipeLow, kUpSwipeHigh) : noise_.Between(kDownSwipeLow, kDownSwipeHigh);
    steering_.at = OnScreen({noise_.Between(kSwipeLeft, kSwipeRight), startY});
    steering_.step = SwipeStep(length, sideways, moves, up);
    steering_.movesLeft = moves;
    steering_.holdLeft = 0;
    steering_.reaction = Reaction();
    steering_.restAfter = steering_.reaction + kFrameAfterLift;
    steering_.down = true;
    engine_.input().QueueTouchDown(kSteerFinger, OnScreen(steering_.at));
    heightError_ = noise_.Between(-kHeightError, kHeightError);
}

void CasualPlayer::Shoot() {
    if (Continue(kRightFinger, right_)) return;
    if (right_.restLeft > 0) {
        --right_.restLeft;
        return;
    }
    if (HasSeen(right_.reaction)) DecideTap(SeenAgo(right_.reaction));
}

// Reloads when the screen shows an empty magazine and coins enough; else
// fires while the head is near the gun's line. A burst that ends leaves the
// next one a fresh reaction time.
void CasualPlayer::DecideTap(const ScreenReader::Sight& seen) {
    if (seen.ammo == 0) {
        firing_ = false;
        if (!seen.reloadShown || seen.coins < game::SceneController::kReloadPrice) return;
        right_.reaction = Reaction();
        Tap(seen.reloadAt, noise_.Between(kShortestHold, kLongestHold), right_.reaction + kFrameAfterLift);
    } else if (seen.boss && course_.GunLineMiss(seen) < kAimTolerance) {
        firing_ = true;
        const int hold = noise_.Between(kShortestHold, kLongestHold);
        // The next tap comes a gap after this one's down; the lift's tick is part of it.
        Tap(kFireSpot, hold, noise_.Between(kShortestTapGap, kLongestTapGap) - hold - 1);
    } else if (firing_) {
        firing_ = false;
        right_.reaction = Reaction();
    }
}

// Down for `hold` ticks, counting the tick it goes down.
void CasualPlayer::Tap(engine::Vector2 aimedAt, int hold, int rest) {
    right_.at = Landing(aimedAt);
    right_.movesLeft = 0;
    right_.holdLeft = hold - 1;
    right_.restAfter = rest;
    right_.down = true;
    engine_.input().QueueTouchDown(kRightFinger, OnScreen(right_.at));
}

bool CasualPlayer::Continue(int finger, Stroke& stroke) {
    if (!stroke.down) return false;
    if (stroke.movesLeft > 0) {
        stroke.at += stroke.step;
        --stroke.movesLeft;
        engine_.input().QueueTouchMove(finger, OnScreen(stroke.at));
    } else if (stroke.holdLeft > 0) {
        --stroke.holdLeft;
    } else {
        Lift(finger, stroke);
    }
    return true;
}

void CasualPlayer::Lift(int finger, Stroke& stroke) {
    engine_.input().QueueTouchUp(finger, OnScreen(stroke.at));
    stroke.down = false;
    stroke.restLeft = stroke.restAfter;
}

int CasualPlayer::Reaction() { return noise_.Between(kQuickestReaction, kSlowestReaction); }

engine::Vector2 CasualPlayer::Landing(engine::Vector2 aimedAt) {
    return aimedAt + engine::Vector2{noise_.Between(-kTapSpread, kTapSpread), noise_.Between(-kTapSpread, kTapSpread)};
}

}  // namespace app
