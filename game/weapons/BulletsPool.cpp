/*
 * Turns firing touches into bullets for the red and purple birds. Each active tick adds to the
 * shot timer, handles the touches and only then copies the magazine count from the level, so
 * touches are judged by the count of the tick before. A shot releases a bullet at the gun, sets
 * its velocity and raises OnBulletFired.
 */
#include "game/weapons/BulletsPool.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/Ui.h"
#include "game/audio/SoundCue.h"
#include "game/common/BirdNumbers.h"
#include "game/common/Pooling.h"
#include "game/level/SceneController.h"
#include "game/menu/PreferenceKeys.h"
#include "game/weapons/FiringTouch.h"

#include <string_view>

namespace game {
namespace {

constexpr std::string_view kGunEmpty = "GunEmpty";
constexpr std::string_view kRedBirdShot = "GunFiring1";
constexpr std::string_view kPurpleBirdShot = "GunFiring2";

}  // namespace

void BulletsPool::Register(engine::TypeBuilder<BulletsPool>& t) {
    t.state("bulletsPool", &BulletsPool::bulletsPool)
        .state("firedBulletCount", &BulletsPool::firedBulletCount)
        .state("activeBird", &BulletsPool::activeBird)
        .state("nextBulletTime", &BulletsPool::nextBulletTime)
        .onReset([] { OnBulletFired.Clear(); });
}

void BulletsPool::Awake() { activeBird = engine::PlayerPrefs::GetInt(pref_key::kActiveBird); }

void BulletsPool::Start() {
    // Without a level the pool stays empty.
    if (const SceneController* level = SceneController::instance.get()) bulletsPool = level->bulletsPool;
}

void BulletsPool::Update() {
    // While play is stopped the timer stands still too, so that time does not count towards the
    // red bird's interval.
    if (SceneController::PlayHasStopped()) return;
    nextBulletTime += engine::Time::deltaTime;
    TouchInput();
    // Must follow TouchInput. The count starts at 0, so a firing touch on the first active tick
    // gets the empty click.
    firedBulletCount = SceneController::instance->loadedBullets;
}

void BulletsPool::TouchInput() {
    if (engine::Ui::IsPointerOverUi()) return;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        if (IsFiringTouch(engine::Input::GetTouch(i))) HandleFiringTouch();
    }
}

void BulletsPool::HandleFiringTouch() {
    // The empty click comes before the bird is looked at and has no interval of its own.
    if (firedBulletCount < 1) {
        PlayCue(kGunEmpty);
    } else if (activeBird == kPurpleBird) {
        Fire();
        // The purple bird has no interval: two firing touches in one tick call Fire twice.
        PlayCue(kPurpleBirdShot);
    } else if (activeBird == kRedBird && nextBulletTime >= kRedBirdInterval) {
        // With every bullet in flight this still sounds and restarts the interval.
        Fire();
        PlayCue(kRedBirdShot);
        // A touch at 0.10 s is refused silently and leaves the timer running; one at 0.16 s fires
        // and zeroes it, which also refuses a second touch in the same tick.
        nextBulletTime = 0.0f;
    }
}

void BulletsPool::Fire() {
    engine::GameObject* bullet = ReleaseFirstFree(bulletsPool, transform().position());
    if (!bullet) return;
    // A per-tick speed: the shot's frame time scales it, so a paused shot stands still.
    const float speed = SceneController::instance ? SceneController::instance->bulletSpeed : 0.0f;
    if (auto* body = bullet->GetComponent<engine::Rigidbody2D>()) {
        // With a bulletSpeed of 1000, a shot in a 0.02 s frame gets a velocity of 20.
        body->setVelocity({speed * engine::Time::deltaTime, 0.0f});
    }
    OnBulletFired.Raise();
}

}  // namespace game
