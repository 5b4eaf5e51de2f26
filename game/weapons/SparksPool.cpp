/*
 * Shows a muzzle spark for firing touches, using a pool cloned in Start. It keeps its own shot
 * timer and magazine count and shares only the touch test and the red bird's interval with the
 * bullet pool.
 */
#include "game/weapons/SparksPool.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/PlayerPrefs.h"
#include "game/common/BirdNumbers.h"
#include "game/common/Pooling.h"
#include "game/level/SceneController.h"
#include "game/menu/PreferenceKeys.h"
#include "game/weapons/FiringTouch.h"

namespace game {

void SparksPool::Register(engine::TypeBuilder<SparksPool>& t) {
    t.field("pooledObjectsParent", &SparksPool::pooledObjectsParent)
        .field("poolSize", &SparksPool::poolSize)
        .inRange(0, kMaxPoolSize)
        .field("prefabObject", &SparksPool::prefabObject)
        .state("objectsPool", &SparksPool::objectsPool)
        .state("firedBulletCount", &SparksPool::firedBulletCount)
        .state("activeBird", &SparksPool::activeBird)
        .state("nextBulletTime", &SparksPool::nextBulletTime);
}

void SparksPool::Awake() { activeBird = engine::PlayerPrefs::GetInt(pref_key::kActiveBird); }

void SparksPool::Start() { CreatePool(); }

void SparksPool::CreatePool() { objectsPool = ClonePoolInPlace(prefabObject, pooledObjectsParent.get(), poolSize); }

void SparksPool::Update() {
    nextBulletTime += engine::Time::deltaTime;
    if (SceneController::RunIsOver()) return;
    TouchInput();
    // Read after the touches, so a spark for the last loaded bullet is judged by the count from
    // before that shot.
    firedBulletCount = SceneController::instance->loadedBullets;
}

void SparksPool::TouchInput() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        // Unlike the bullet pool, an empty magazine is passed over without a sound.
        if (!IsFiringTouch(engine::Input::GetTouch(i)) || firedBulletCount < 1) continue;
        if (activeBird == kPurpleBird) {
            Fire();
        } else if (activeBird == kRedBird && nextBulletTime >= kRedBirdInterval) {
            Fire();
            // Only a spark restarts the timer: a touch at 0.10 s is skipped, and one at 0.16 s
            // still passes.
            nextBulletTime = 0.0f;
        }
    }
}

void SparksPool::Fire() { ReleaseFirstFree(objectsPool, transform().position()); }

}  // namespace game
