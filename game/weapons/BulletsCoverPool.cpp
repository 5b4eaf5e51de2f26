/*
 * Tries to release a casing at this object's position for each firing touch while the last
 * recorded bullet count is at least one. Start takes the casing list from the level controller, so
 * that list has to be filled by then.
 */
#include "game/weapons/BulletsCoverPool.h"

#include "engine/input/Input.h"
#include "game/common/Pooling.h"
#include "game/level/SceneController.h"
#include "game/weapons/FiringTouch.h"

namespace game {

void BulletsCoverPool::Register(engine::TypeBuilder<BulletsCoverPool>& t) {
    t.state("bulletsCoverPool", &BulletsCoverPool::bulletsCoverPool)
        .state("firedBulletCount", &BulletsCoverPool::firedBulletCount);
}

void BulletsCoverPool::Start() {
    if (const SceneController* level = SceneController::instance.get()) bulletsCoverPool = level->bulletsCoverPool;
}

void BulletsCoverPool::Update() {
    if (SceneController::RunIsOver()) return;
    TouchInput();
    // Read after the touches, so the shot that empties the magazine is still judged by the count
    // before it.
    firedBulletCount = SceneController::instance->loadedBullets;
}

void BulletsCoverPool::TouchInput() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        if (IsFiringTouch(engine::Input::GetTouch(i)) && firedBulletCount >= 1) Fire();
    }
}

void BulletsCoverPool::Fire() { ReleaseFirstFree(bulletsCoverPool, transform().position()); }

}  // namespace game
