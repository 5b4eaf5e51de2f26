#include "app/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/SceneController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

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
// World units a second a shot flies, as seen on screen.
constexpr float kBulletSpeed = 24.0f;
// A press that did not reload is not tried again at once.
constexpr int kTicksBetweenReloads = 60;

// Heights the bird keeps to: under the ceiling, over the ground.
constexpr float kHighest = 7.5f;
constexpr float kLowest = -5.0f;
// The bullet leaves the gun this far under the bird's centre.
constexpr float kGunDrop = 0.35f;
// How far ahead the player looks, in world units.
constexpr float kColumnReach = 16.0f;
constexpr float kPickupReach = 12.0f;
// A pickup is taken before a column when it lies this far before the gap's line.
constexpr float kPickupBeforeGap = 4.0f;
constexpr float kHazardReach = 9.0f;
constexpr float kHazardBehind = 1.5f;
constexpr float kHazardClearance = 2.6f;
// Seconds before a hazard reaches the bird's line when the bird stops
// crossing its height.
constexpr float kHazardImminent = 0.6f;
// Half a column's width and the bird's radius: the bird is between the
// column's parts while it is this close to the gap's line.
constexpr float kColumnHalfWidth = 2.0f;
// Within a gap the bird stays this close to the gap's middle.
constexpr float kGapHalfRoom = 1.2f;
// From this close to a column, hazards do not draw the bird out of its gap.
constexpr float kGapHoldReach = 3.0f;
// Seconds of the bird's own motion the steering looks ahead.
constexpr float kLookAhead = 0.03f;
constexpr float kFarUnder = 1.0f;
// Rising faster than this, the bird needs no more flaps.
constexpr float kClimbSpeed = 4.0f;
constexpr float kDiveMargin = 2.0f;
// A bird already falling this fast needs no dive.
constexpr float kDiveSpeed = 6.0f;
constexpr std::size_t kMaxHazards = 32;

const char* const kAmmoLabel = "/Canvas/HUD/BulletText";
const char* const kReloadControl = "/Canvas/HUD/ReloadButton";
const char* const kCoinLabel = "/Canvas/HUD/CoinText";

bool IsBossPart(const engine::GameObject& object) {
    return object.CompareTag("EagleHead") || object.CompareTag("VultureHead") || object.CompareTag("OwlHead");
}

bool IsPickup(const engine::GameObject& object) {
    return object.CompareTag("PurpleCoin") || object.CompareTag("Diamond") || object.CompareTag("Life");
}

// The closest of two candidates ahead of the bird, by horizontal distance.
void KeepNearest(std::optional<engine::Vector3>& kept, engine::Vector3 candidate, float birdX) {
    if (!kept || candidate.x - birdX < kept->x - birdX) kept = candidate;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine)
    : engine_(engine), watch_(engine), ammoLabel_(kAmmoLabel), coinLabel_(kCoinLabel), reloadControl_(kReloadControl) {
    sight_.hazards.reserve(kMaxHazards);
    lastHazards_.reserve(kMaxHazards);
}

void AutoPlayer::Act() {
    if (watch_.outcome() != RunWatch::Outcome::Playing || watch_.countdownShown()) {
        LiftSteeringFinger();
        return;
    }
    Look();
    if (!sight_.bird) return;
    ++playTicks_;
    Steer(KeepInGap(AvoidHazards(TargetHeight())));
    ++ticksSinceShot_;
    ++ticksSinceReload_;
    if (sight_.ammo == 0) {
        Reload();
    } else if (Aimed()) {
        Fire();
    } else {
        LiftFireFinger();
    }
}

void AutoPlayer::Look() {
    std::swap(lastHazards_, sight_.hazards);
    sight_.hazards.clear();
    sight_.bird.reset();
    sight_.nextGap.reset();
    sight_.pickup.reset();
    diamondSeen_ = false;
    sight_.boss.reset();
    for (const auto& object : engine_.world().objects()) {
        if (object->CompareTag("Player") && object->activeInHierarchy()) sight_.bird = object->transform().position();
    }
    if (!sight_.bird) return;
    birdVelocity_ = lastBird_ ? (*sight_.bird - *lastBird_) * (1.0f / engine::Time::kTickSeconds) : engine::Vector3{};
    lastBird_ = sight_.bird;
    for (const auto& object : engine_.world().objects()) {
        if (object->activeInHierarchy() && engine::Camera::IsInView(object->transform().position())) {
            LookAt(*object, *sight_.bird);
        }
    }
    sight_.ammo = ReadCount(ammoLabel_);
    sight_.coins = ReadCount(coinLabel_);
    const engine::GameObject* reload = reloadControl_.get(engine_.world());
    sight_.reloadShown = reload && reload->activeInHierarchy();
}

void AutoPlayer::LookAt(const engine::GameObject& object, engine::Vector3 bird) {
    const engine::Vector3 at = object.transform().position();
    const float ahead = at.x - bird.x;
    if (object.CompareTag("ScoreZone") && ahead > -kColumnHalfWidth && ahead < kColumnReach) {
        KeepNearest(sight_.nextGap, at, bird.x);
    } else if (IsPickup(object) && ahead > 0.0f && ahead < kPickupReach) {
        // A diamond is worth a detour past the coins before it.
        if (object.CompareTag("Diamond")) {
            sight_.pickup = at;
            diamondSeen_ = true;
        } else if (!diamondSeen_) {
            KeepNearest(sight_.pickup, at, bird.x);
        }
    } else if (IsBossPart(object)) {
        sight_.boss = at;
        bossVelocity_ = lastBoss_ ? (at - *lastBoss_) * (1.0f / engine::Time::kTickSeconds) : engine::Vector3{};
        lastBoss_ = at;
    } else if (object.CompareTag("DeadZoneBulletBird")) {
        NoteHazard(at);
    }
}

// A hazard's velocity comes from where the nearest one was a tick ago.
void AutoPlayer::NoteHazard(engine::Vector3 position) {
    if (sight_.hazards.size() == kMaxHazards) return;
    Sighting seen{position, {}};
    float best = 1.0f;
    for (const Sighting& before : lastHazards_) {
        const float moved = (position - before.position).magnitude();
        if (moved < best) {
            best = moved;
            seen.velocity = (position - before.position) * (1.0f / engine::Time::kTickSeconds);
        }
    }
    sight_.hazards.push_back(seen);
}

int AutoPlayer::ReadCount(engine::PathRef& labelAt) const {
    const engine::GameObject* label = labelAt.get(engine_.world());
    const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text || !label->activeInHierarchy()) return 0;
    int count = 0;
    const std::string& shown = text->text;
    std::from_chars(shown.data(), shown.data() + shown.size(), count);
    return count;
}

// A pickup that comes before the next column's gap, with room to get back
// to the gap; then the gap; then a pickup close ahead; then the boss's head
// in the gun's line; else the middle of the sky.
float AutoPlayer::TargetHeight() const {
    if (sight_.pickup && (!sight_.nextGap || sight_.pickup->x < sight_.nextGap->x - kPickupBeforeGap)) {
        return sight_.pickup->y;
    }
    if (sight_.nextGap) return sight_.nextGap->y;
    if (sight_.pickup) return sight_.pickup->y;
    if (sight_.boss) return AimHeight() + kGunDrop;
    return 0.0f;
}

// Where the head will be when a shot fired now reaches it.
float AutoPlayer::AimHeight() const {
    const float flight = (sight_.boss->x - sight_.bird->x) / kBulletSpeed;
    return sight_.boss->y + bossVelocity_.y * flight;
}

bool AutoPlayer::Aimed() const {
    return sight_.boss && std::fabs(sight_.bird->y - kGunDrop - AimHeight()) < kAimTolerance;
}

// Moves the target off the height where a hazard will cross the bird's
// line. A hazard about to pass keeps the bird on the side it is on, so the
// bird never climbs or drops through it.
float AutoPlayer::AvoidHazards(float target) const {
    const engine::Vector3 bird = *sight_.bird;
    float safe = target;
    for (const Sighting& hazard : sight_.hazards) {
        const float ahead = hazard.position.x - bird.x;
        if (ahead < -kHazardBehind || ahead > kHazardReach) continue;
        const float closing = std::max(-hazard.velocity.x, 1.0f);
        const float reachSeconds = std::max(ahead, 0.0f) / closing;
        const float crossing = hazard.position.y + hazard.velocity.y * reachSeconds;
        const float above = crossing + kHazardClearance;
        const float below = crossing - kHazardClearance;
        if (reachSeconds < kHazardImminent) {
            const bool birdAbove = bird.y > crossing;
            const float low = std::min(bird.y, safe);
            const float high = std::max(bird.y, safe);
            if (high > below && low < above) safe = birdAbove ? std::max(safe, above) : std::min(safe, below);
            continue;
        }
        if (std::fabs(crossing - safe) >= kHazardClearance) continue;
        const bool goAbove =
            above <= kHighest && (below < kLowest || std::fabs(above - safe) < std::fabs(below - safe));
        safe = goAbove ? above : below;
    }
    return std::clamp(safe, kLowest, kHighest);
}

float AutoPlayer::KeepInGap(float target) const {
    if (!sight_.nextGap || std::fabs(sight_.nextGap->x - sight_.bird->x) > kGapHoldReach) return target;
    return std::clamp(target, sight_.nextGap->y - kGapHalfRoom, sight_.nextGap->y + kGapHalfRoom);
}

void AutoPlayer::Steer(float target) {
    const float y = sight_.bird->y;
    const bool falling = birdVelocity_.y < 0.0f;
    if ((falling && y + birdVelocity_.y * kLookAhead < target) ||
        (y < target - kFarUnder && birdVelocity_.y < kClimbSpeed)) {
        Flap();
    } else if (y > target + kDiveMargin && birdVelocity_.y > -kDiveSpeed) {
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
    const engine::GameObject* control = reloadControl_.get(engine_.world());
    const auto* rect = control ? control->GetComponent<engine::RectTransform>() : nullptr;
    if (!sight_.reloadShown || !rect || sight_.coins < game::SceneController::kReloadPrice ||
        ticksSinceReload_ < kTicksBetweenReloads)
        return;
    reloadAt_ = rect->ScreenRect().center();
    engine_.input().QueueTouchDown(kReloadFinger, reloadAt_);
    reloadFingerDown_ = true;
    ticksSinceReload_ = 0;
}

}  // namespace app
