/*
 * Flies the bird and turns its contacts into score, pickups, lost hearts and death. While play
 * runs, Update brings the bird back within bounds, applies the touches and then eases the tilt;
 * once play has stopped it switches the physics body off instead. Touches left of world x = 0
 * steer, those right of it push back. OnTriggerEnter2D sorts contacts by tag, and reportedPickups
 * and scoredGap keep a repeated contact from counting twice. Both are pruned in Update and again
 * at each lookup. Nothing flies until Start has found the body.
 */
#include "game/flight/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Ui.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCue.h"
#include "game/common/Shown.h"
#include "game/level/SceneController.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace game {

namespace {

constexpr float kCeiling = 9.5f;
// Half a unit under the limit, so the check does not fire again at once. The x is kHomeX, so a
// bird pushed back to -15 also loses that offset when it hits the ceiling.
constexpr engine::Vector3 kBelowCeiling{-12.0f, 9.0f, 0.0f};
constexpr float kHomeX = -12.0f;
constexpr float kFlightDrag = 8.0f;
constexpr float kDiveAngle = -20.0f;

// The bird's cues; PlayCue takes a view, so playing one allocates nothing.
constexpr std::string_view kPlayerTap = "PlayerTap";
constexpr std::string_view kSwipe = "Swipe";
constexpr std::string_view kPickupCoin = "PickupCoin";
constexpr std::string_view kPickupLife = "PickupLife";
constexpr std::string_view kPlayerCryPillar = "PlayerCryPillar";
constexpr std::string_view kPlayerCryBulletBird = "PlayerCryBulletBird";
constexpr std::string_view kPlayerHitExplosion = "PlayerHitExplosion";

// An empty reference counts as a heart not held, so Strike passes over it.
bool IsHeld(const PlayerController::Ref& heart) { return heart && heart->activeInHierarchy(); }

engine::Quaternion AboutZ(int degrees) { return engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(degrees)); }

}  // namespace

void PlayerController::Awake() {
    // FirstReportOf never lets the list grow past this size, so contacts during play cause no
    // reallocation.
    reportedPickups.reserve(kRememberedPickups);
    if (SceneController* level = SceneController::instance.get()) touchHandleLeft = level->touchHandleLeftPass;
}

void PlayerController::Start() {
    playerRb2d = GetComponent<engine::Rigidbody2D>();
    downRotation = AboutZ(downAngleRotation);
    forwardRotation = AboutZ(upRotation);
    diveRotation = engine::Quaternion::Euler(0.0f, 0.0f, kDiveAngle);
    // The body stays out of the simulation until Update finds play running, so the bird does not
    // fall beforehand.
    if (playerRb2d) playerRb2d->setSimulated(false);
}

void PlayerController::Update() {
    // Both memories are pruned before the early return, so they stay current while play is stopped
    // too.
    ForgetEndedPickups();
    ForgetPlacedAgainGap();
    if (SceneController::PlayHasStopped() || !playerRb2d) {
        if (playerRb2d) playerRb2d->setSimulated(false);
        return;
    }
    KeepUnderCeiling();
    DriftHome();
    playerRb2d->setSimulated(true);
    PlayerTouchInput();
    // Copied after the touches are handled, so PushBack judges by the count of the last flown
    // frame, and by 0 on the first.
    firedBulletCount = SceneController::instance->loadedBullets;
    playerRb2d->linearDrag = kFlightDrag;
    // Runs after the touches, so the angle a swipe has just set starts easing back to downRotation
    // in the same frame.
    Tilt();
}

void PlayerController::KeepUnderCeiling() {
    if (transform().position().y > kCeiling) transform().setPosition(kBelowCeiling);
}

void PlayerController::DriftHome() {
    const engine::Vector3 p = transform().position();
    if (p.x >= kHomeX) return;
    // Covers a fraction of the remaining gap each frame, so the return slows near home: from x =
    // -14 with a factor of 0.1 the bird moves to -13.8, then to -13.62.
    transform().setPosition(
        engine::Vector3::Lerp({p.x, p.y, 0.0f}, {kHomeX, p.y, 0.0f}, tiltSmooth * engine::Time::deltaTime));
}

void PlayerController::Tilt() {
    transform().setRotation(
        engine::Quaternion::Lerp(transform().rotation(), downRotation, tiltSmooth * engine::Time::deltaTime));
}

void PlayerController::PlayerTouchInput() {
    // A pointer over the interface drops all touches of this frame, not just the one on a button.
    if (engine::Ui::IsPointerOverUi()) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
        const engine::Vector3 world = engine::Camera::ScreenToWorldPoint(touch.position);
        if (world.x < 0.0f) {
            Steer(touch, world);
        } else if (world.x > 0.0f) {
            PushBack(touch);
        }
    }
}

void PlayerController::Steer(const engine::Touch& touch, engine::Vector3 world) {
    if (touch.phase == engine::TouchPhase::Began) {
        // Later Moved reports measure from this point, which stays put until the next Began on
        // this side; one long drag can therefore call Swipe with ever larger totals.
        swipeStartTime = static_cast<float>(engine::Time::time);
        swipeStartPos = touch.position;
    }
    if (touch.phase == engine::TouchPhase::Moved) {
        swipeEndTime = static_cast<float>(engine::Time::time);
        swipeEndPos = touch.position;
        totalSwipeTime = swipeEndTime - swipeStartTime;
        // In the units of touch.position, not world units, so maxSwipeDist has to be set in the
        // same units.
        totalSwipeLenght = (swipeEndPos - swipeStartPos).magnitude();
        Swipe(world);
    } else if (touch.phase == engine::TouchPhase::Ended) {
        // A cancelled touch leaves the marker where it is.
        Hide(touchHandleLeft);
    }
}

void PlayerController::Swipe(engine::Vector3 world) {
    // Either limit is enough. With limits of 0.5 s and 50, a drag of 60 in 0.2 s counts, and so
    // does one of 20 in 0.6 s, but 20 in 0.2 s does not.
    if (!(totalSwipeTime > maxSwipeTime || totalSwipeLenght > maxSwipeDist)) return;
    const engine::Vector2 d = swipeEndPos - swipeStartPos;
    // Only mainly vertical drags steer; an exact diagonal such as (30, 30) is ignored. This also
    // means d.y is not 0 below, so the else branch is a true downward swipe.
    if (!(std::fabs(d.y) > std::fabs(d.x))) return;
    if (touchHandleLeft) {
        touchHandleLeft->SetActive(true);
        touchHandleLeft->transform().setPosition({world.x, world.y, 0.0f});
    }
    if (d.y > 0.0f) {
        transform().setRotation(forwardRotation);
        playerRb2d->AddForce({0.0f, tapForce});
        PlayCue(kPlayerTap);
    } else {
        transform().setRotation(diveRotation);
        playerRb2d->AddForce({0.0f, -downForce});
        PlayCue(kSwipe);
    }
}

void PlayerController::PushBack(const engine::Touch& touch) {
    // Acting on Began alone gives one step per tap, however long the finger stays down. Taps add
    // up until DriftHome has drawn the bird back.
    if (touch.phase != engine::TouchPhase::Began || firedBulletCount < 1) return;
    const engine::Vector3 p = transform().position();
    transform().setPosition({p.x - backForce, p.y, 0.0f});
}

void PlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& met = other.gameObject();
    // The tag is tested first, so other objects never replace the remembered gap.
    if (met.CompareTag("ScoreZone") && FirstPassOf(met)) OnPlayerScored.Raise();
    if (met.CompareTag("Diamond") && FirstReportOf(met)) {
        PlayCue(kPickupCoin);
        OnDiamondCollected.Raise();
    }
    if (met.CompareTag("PurpleCoin") && FirstReportOf(met)) {
        PlayCue(kPickupCoin);
        OnCoinCollected.Raise();
    }
    if (met.CompareTag("Life") && FirstReportOf(met)) {
        PlayCue(kPickupLife);
        GainHeart();
    }
    if (met.CompareTag("DeadZonePillar") || met.CompareTag("DeadZoneBulletBird")) Strike(met);
    // The ground kills outright: no heart is spent and OnPlayerStruck is not raised.
    if (met.CompareTag("DeadZoneGround")) {
        PlayCue(kPlayerCryBulletBird);
        Die();
    }
}

bool PlayerController::FirstReportOf(engine::GameObject& pickup) {
    // Pruning first lets a pickup that was switched off and is active again count as new, and
    // frees room before the size check below.
    ForgetEndedPickups();
    const auto known =
        std::find_if(reportedPickups.begin(), reportedPickups.end(), [&pickup](const Ref& r) { return r == &pickup; });
    if (known != reportedPickups.end()) return false;
    // Full of pickups still in flight: the one reported longest ago makes room.
    if (reportedPickups.size() == kRememberedPickups) reportedPickups.erase(reportedPickups.begin());
    reportedPickups.push_back(&pickup);
    return true;
}

bool PlayerController::FirstPassOf(engine::GameObject& gap) {
    ForgetPlacedAgainGap();
    if (scoredGap == &gap) return false;
    scoredGap = &gap;
    scoredGapX = gap.transform().position().x;
    return true;
}

void PlayerController::ForgetPlacedAgainGap() {
    if (!scoredGap) return;
    // The position is read each frame because the zone scrolls. Counted at x = -12, followed to
    // -20 and then placed at -15, it is seen as moved right; against the old -12 it would not be.
    const float x = scoredGap->transform().position().x;
    if (!scoredGap->activeInHierarchy() || x > scoredGapX) {
        scoredGap = nullptr;
        return;
    }
    scoredGapX = x;
}

void PlayerController::ForgetEndedPickups() {
    std::erase_if(reportedPickups, [](const Ref& r) { return !r || !r->activeInHierarchy(); });
}

void PlayerController::GainHeart() {
    const SceneController* level = SceneController::instance.get();
    if (!level) return;
    // Fills from page 2 upwards while Strike empties from page 4 down, so the hearts held stay in
    // one unbroken row. With all three lit, the pickup changes nothing.
    for (const Ref* heart : {&level->playerHealthPage2, &level->playerHealthPage3, &level->playerHealthPage4}) {
        if (*heart && !(*heart)->activeInHierarchy()) {
            (*heart)->SetActive(true);
            return;
        }
    }
}

void PlayerController::Strike(engine::GameObject& struck) {
    // Raised before any heart changes, and even when there is no level to take one from.
    OnPlayerStruck.Raise();
    const SceneController* level = SceneController::instance.get();
    if (!level) return;
    const bool byHazard = struck.CompareTag("DeadZoneBulletBird");
    for (const Ref* heart : {&level->playerHealthPage4, &level->playerHealthPage3, &level->playerHealthPage2}) {
        if (!IsHeld(*heart)) continue;
        (*heart)->SetActive(false);
        // Switched off so that the same obstacle cannot go on to take the next heart.
        struck.SetActive(false);
        if (struck.CompareTag("DeadZonePillar")) {
            PlayCue(kPlayerCryPillar);
        } else if (byHazard) {
            PlayCue(kPlayerCryBulletBird);
            PlayCue(kPlayerHitExplosion);
        }
        return;
    }
    // Reached when none of hearts 2 to 4 is held: page 1 is the last life, and losing it ends the
    // run.
    Hide(level->playerHealthPage1);
    struck.SetActive(false);
    PlayCue(kPlayerCryBulletBird);
    if (byHazard) PlayCue(kPlayerHitExplosion);
    Die();
}

void PlayerController::Die() {
    // The body stops before the handlers of OnPlayerDied run.
    if (playerRb2d) playerRb2d->setSimulated(false);
    OnPlayerDied.Raise();
}

void PlayerController::Register(engine::TypeBuilder<PlayerController>& t) {
    t.field("downForce", &PlayerController::downForce)
        .field("tapForce", &PlayerController::tapForce)
        .field("tiltSmooth", &PlayerController::tiltSmooth)
        .field("backForce", &PlayerController::backForce)
        .field("upRotation", &PlayerController::upRotation)
        .field("downAngleRotation", &PlayerController::downAngleRotation)
        .state("playerRb2d", &PlayerController::playerRb2d)
        .state("downRotation", &PlayerController::downRotation)
        .state("forwardRotation", &PlayerController::forwardRotation)
        .state("diveRotation", &PlayerController::diveRotation)
        .state("touchHandleLeft", &PlayerController::touchHandleLeft)
        .state("firedBulletCount", &PlayerController::firedBulletCount)
        .field("maxSwipeTime", &PlayerController::maxSwipeTime)
        .field("maxSwipeDist", &PlayerController::maxSwipeDist)
        .state("swipeStartTime", &PlayerController::swipeStartTime)
        .state("swipeEndTime", &PlayerController::swipeEndTime)
        .state("totalSwipeTime", &PlayerController::totalSwipeTime)
        .state("swipeStartPos", &PlayerController::swipeStartPos)
        .state("swipeEndPos", &PlayerController::swipeEndPos)
        .state("totalSwipeLenght", &PlayerController::totalSwipeLenght)
        .state("reportedPickups", &PlayerController::reportedPickups)
        .state("scoredGap", &PlayerController::scoredGap)
        .state("scoredGapX", &PlayerController::scoredGapX)
        .onReset([] {
            // The channels are static and outlive any single bird, so their handlers have to be
            // dropped here.
            OnPlayerScored.Clear();
            OnCoinCollected.Clear();
            OnDiamondCollected.Clear();
            OnPlayerDied.Clear();
            OnPlayerStruck.Clear();
        });
}

}  // namespace game
