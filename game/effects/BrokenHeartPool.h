#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace game {

// Shows the player bird being hurt: a broken heart rising from this pool's
// own position on every strike, and an explosion at the contact point when
// a bullet bird strikes. Both pools are made on the first frame.
class BrokenHeartPool final : public engine::Component {
public:
    using Ref = engine::ObjectRef<engine::GameObject>;

    Ref brokenHeartParent;
    int poolSize = 0;
    Ref brokenHeartPrefab;
    Ref playerHitExplosionPrefab;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Channel handlers.
    void OnPlayerStruck();
    void OnPlayerHitBulletBird(engine::Vector2 position);

    static void Register(engine::TypeBuilder<BrokenHeartPool>& t);

private:
    void InstantiateBrokenHearts();
    void InstantiatePlayerHitExplosion();
    void FireBrokenHeart();
    void FirePlayerHitExplosion(engine::Vector2 position);

    std::vector<Ref> brokenHeartPool;
    std::vector<Ref> playerHitExplosionPool;
};

}  // namespace game
