#include "app/AutoPlayer.h"

#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "game/level/SceneController.h"

namespace app {

namespace {

constexpr int kSteerFinger = 0;
constexpr int kFireFinger = 1;
constexpr int kReloadFinger = 2;
// Where the steering finger rests: left half, clear of the head-up controls.
constexpr engine::Vector2 kSteerRest{320.0f, 540.0f};
// Past the bird's swipe distance, so the first move of a swipe counts.
constexpr float kSwipeStart = 70.0f;
constexpr float kSwipeStep = 2.0f;
// The finger stays clear of the head-up rows along the bottom.
constexpr float kFingerTop = 900.0f;
constexpr float kFingerBottom = 220.0f;
constexpr engine::Vector2 kFireSpot{1400.0f, 540.0f};
// Shots a little slower than the red bird's fastest, so none is wasted.
constexpr int kTicksBetweenShots = 10;
// A shot is worth firing when the gun's line is this close to the head.
constexpr float kAimTolerance = 0.8f;
// A press that did not reload is not tried again at once.
constexpr int kTicksBetweenReloads = 60;

// Seconds of the bird's own motion the steering looks ahead.
constexpr float kLookAhead = 0.03f;
constexpr float kFarUnder = 1.0f;
// Rising faster than this, the bird needs no more flaps.
constexpr float kClimbSpeed = 4.0f;
constexpr float kDiveMargin = 2.0f;
// A bird already falling this fast needs no dive.
constexpr float kDiveSpeed = 6.0f;

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine) : engine_(engine), watch_(engine), reader_(engine) {}

void AutoPlayer::Act() {
    if (watch_.outcome() != RunWatch::Outcome::Playing || watch_.countdownShown()) {
        LiftSteeringFinger();
        return;
    }
    reader_.Look();
    if (!reader_.sight().bird) return;
    ++playTicks_;
    Steer(course_.Height(reader_.sight()));
    ++ticksSinceShot_;
    ++ticksSinceReload_;
    if (reader_.sight().ammo == 0) {
        Reload();
    } else if (Aimed()) {
        Fire();
    } else {
        LiftFireFinger();
    }
}

bool AutoPlayer::Aimed() const { return reader_.sight().boss && course_.GunLineMiss(reader_.sight()) < kAimTolerance; }

void AutoPlayer::Steer(float target) {
    const float y = reader_.sight().bird->y;
    const float climb = reader_.sight().birdVelocity.y;
    if ((climb < 0.0f && y + climb * kLookAhead < target) || (y < target - kFarUnder && climb < kClimbSpeed)) {
        Flap();
    } else if (y > target + kDiveMargin && climb > -kDiveSpeed) {
        Dive();
    } else if (swipe_ == Swipe::None) {
        fingerAt_ = kSteerRest;
        engine_.input().QueueTouchDown(kSteerFinger, fingerAt_);
        swipe_ = Swipe::Pressed;
    }
}

// A held finger moving upwards flaps on every tick it moves.
void AutoPlayer::Flap() {
    if (swipe_ == Swipe::Down || (swipe_ == Swipe::Up && fingerAt_.y > kFingerTop)) {
        LiftSteeringFinger();
        return;
    }
    if (swipe_ == Swipe::None) {
        fingerAt_ = {kSteerRest.x, kFingerBottom};
        engine_.input().QueueTouchDown(kSteerFinger, fingerAt_);
        swipe_ = Swipe::Pressed;
        return;
    }
    fingerAt_.y += swipe_ == Swipe::Pressed ? kSwipeStart : kSwipeStep;
    swipe_ = Swipe::Up;
    engine_.input().QueueTouchMove(kSteerFinger, fingerAt_);
}

void AutoPlayer::Dive() {
    if (swipe_ == Swipe::Up || (swipe_ == Swipe::Down && fingerAt_.y < kFingerBottom)) {
        LiftSteeringFinger();
        return;
    }
    if (swipe_ == Swipe::None) {
        fingerAt_ = {kSteerRest.x, kFingerTop};
        engine_.input().QueueTouchDown(kSteerFinger, fingerAt_);
        swipe_ = Swipe::Pressed;
        return;
    }
    fingerAt_.y -= swipe_ == Swipe::Pressed ? kSwipeStart : kSwipeStep;
    swipe_ = Swipe::Down;
    engine_.input().QueueTouchMove(kSteerFinger, fingerAt_);
}

void AutoPlayer::LiftSteeringFinger() {
    if (swipe_ == Swipe::None) return;
    engine_.input().QueueTouchUp(kSteerFinger, fingerAt_);
    swipe_ = Swipe::None;
}

// A tap on the right half: down one tick, up the next.
void AutoPlayer::Fire() {
    if (fireFingerDown_) {
        LiftFireFinger();
    } else if (ticksSinceShot_ >= kTicksBetweenShots) {
        engine_.input().QueueTouchDown(kFireFinger, kFireSpot);
        fireFingerDown_ = true;
        ticksSinceShot_ = 0;
    }
}

void AutoPlayer::LiftFireFinger() {
    if (!fireFingerDown_) return;
    engine_.input().QueueTouchUp(kFireFinger, kFireSpot);
    fireFingerDown_ = false;
}

// Presses the reload control where it shows on screen, when the coin count
// pays for it: down one tick, up the next.
void AutoPlayer::Reload() {
    LiftFireFinger();
    if (reloadFingerDown_) {
        engine_.input().QueueTouchUp(kReloadFinger, reloadAt_);
        reloadFingerDown_ = false;
        return;
    }
    const ScreenReader::Sight& sight = reader_.sight();
    if (!sight.reloadShown || sight.coins < game::SceneController::kReloadPrice ||
        ticksSinceReload_ < kTicksBetweenReloads)
        return;
    reloadAt_ = sight.reloadAt;
    engine_.input().QueueTouchDown(kReloadFinger, reloadAt_);
    reloadFingerDown_ = true;
    ticksSinceReload_ = 0;
}

}  // namespace app
