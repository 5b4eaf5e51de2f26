#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventChannel.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

// The gun's bullet pool: fires pooled bullets on right-half touches.
class BulletsPool final : public engine::Component {
public:
    using BulletDelegate = engine::EventChannel<BulletsPool>;
    static inline BulletDelegate OnBulletFired{"OnBulletFired"};

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<BulletsPool>& t);

private:
    void TouchInput();
    void HandleFiringTouch();
    void Fire();

    // The level controller's pooled bullets, taken on the first frame.
    std::vector<engine::ObjectRef<engine::GameObject>> bulletsPool;
    // Bullets left in the magazine as of the end of the last active tick.
    int firedBulletCount = 0;
    int activeBird = 0;
    // Seconds since the red bird's last shot.
    float nextBulletTime = 0.0f;
};

}  // namespace game
