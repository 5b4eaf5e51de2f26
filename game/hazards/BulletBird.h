#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventChannel.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"

namespace game {

// A bullet bird or spike ball flying at the player.
class BulletBird final : public engine::Component {
public:
    using BulletBirdDelegate = engine::EventChannel<BulletBird, engine::Vector2>;
    static inline BulletBirdDelegate OnPlayerHitBulletBird{"OnPlayerHitBulletBird"};

    // World units per second, before the level's bonus.
    float birdSpeed = 0.0f;
    // The speed actually flown, set on the first frame from the level.
    float birdSpeedInScene = 0.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::TypeBuilder<BulletBird>& t);
};

}  // namespace game
