#pragma once

#include "LevelStage.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/BulletsPool.h"
#include "game/weapons/SparkBehaviours.h"

#include <memory>
#include <vector>

namespace testing_support {

// A level with a magazine, the level controller's bullet (and, for the
// purple bird, casing) pools and the bird's gun, ready before play starts.
class GunStage {
public:
    static constexpr engine::Vector3 kMuzzle{-11.0f, 1.0f, 0.0f};
    static constexpr float kBulletSpeed = 1200.0f;

    explicit GunStage(int activeBird, int poolSize = 4) : stage_(std::make_unique<LevelStage>(1, activeBird)) {
        game::SceneController& level = stage_->level();
        level.bulletSpeed = kBulletSpeed;
        level.touchHandleRightPass = &stage_->Empty("TouchHandleRight");
        const bool purple = activeBird == 1;
        for (int i = 0; i < poolSize; ++i) {
            level.bulletsPool.emplace_back(&Parked(purple ? "weapons/Bullet2" : "weapons/Bullet1"));
            level.bulletsCoverPool.emplace_back(purple ? &Parked("weapons/BulletCover") : nullptr);
        }
        // The magazine follows the fired bullets through the level controller.
        game::BulletsPool::OnBulletFired.Subscribe<&game::SceneController::OnBulletFired>(&level);
        gun_ = &stage_->Spawn(purple ? "weapons/PurpleGun" : "weapons/RedGun", kMuzzle);
        stage_->Ticks(1);
    }

    LevelStage& stage() { return *stage_; }
    game::SceneController& level() { return stage_->level(); }
    engine::GameObject& gun() { return *gun_; }

    // Play for a number of ticks with a magazine of that many bullets, so
    // the pools' snapshots hold it.
    void Play(int ticks, int magazine = 10) {
        level().loadedBullets = magazine;
        stage_->state().StartPlay();
        stage_->Ticks(ticks);
    }

    // One right-side tap (or several fingers at once) in the next tick.
    void Tap(int fingers = 1, float worldX = 5.0f) {
        for (int id = 0; id < fingers; ++id) stage_->touches().Down(nextFinger_ + id, worldX);
        stage_->Ticks(1);
        for (int id = 0; id < fingers; ++id) stage_->touches().Up(nextFinger_ + id, worldX);
        nextFinger_ += fingers;
    }

    static int ActiveIn(const std::vector<engine::ObjectRef<engine::GameObject>>& pool) {
        int count = 0;
        for (const auto& slot : pool) count += slot && slot->activeInHierarchy() ? 1 : 0;
        return count;
    }
    int FlyingBullets() const { return ActiveIn(stage_->level().bulletsPool); }
    int ThrownCasings() const { return ActiveIn(stage_->level().bulletsCoverPool); }
    int ShownSparks() const {
        std::vector<game::SparkBehaviours*> sparks;
        gun_->GetComponentsInChildren(sparks);
        return static_cast<int>(sparks.size());
    }
    engine::GameObject* FirstFlyingBullet() const {
        for (const auto& slot : stage_->level().bulletsPool) {
            if (slot && slot->activeInHierarchy()) return slot.get();
        }
        return nullptr;
    }

private:
    engine::GameObject& Parked(const std::string& prefab) {
        engine::GameObject& copy =
            engine::Instantiate(stage_->engine().prefabs().Get(prefab), stage_->level().pooledBulletsParent.get());
        copy.SetActive(false);
        return copy;
    }

    std::unique_ptr<LevelStage> stage_;
    engine::GameObject* gun_ = nullptr;
    int nextFinger_ = 0;
};

}  // namespace testing_support
