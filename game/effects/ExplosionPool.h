#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace game {

// Shows the effects of bullet hits in the style of the bird in play: an
// explosion for every stopping hit, a feather burst for a hit on the boss.
// Only the two pools of that bird are made, on the first frame.
class ExplosionPool final : public engine::Component {
public:
    using Ref = engine::ObjectRef<engine::GameObject>;

    Ref longExplosionPrefab;
    Ref sharpExplosionPrefab;
    Ref featherParticlesB;
    Ref featherParticlesA;
    // Read from the saved bird number when a pool is created.
    static inline int activeBird = 0;
    int poolSize = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Channel handlers.
    void OnBirdWasHit(engine::Vector2 position);
    void OnBulletHit(engine::Vector2 position);

    void ExplodeFire(engine::Vector2 position);

    static void Register(engine::TypeBuilder<ExplosionPool>& t);

private:
    void InstantiateLongExplosion();
    void InstantiateSharpExplosion();
    void InstantiateFeathersA();
    void InstantiateFeathersB();
    void ExplodeFire2(engine::Vector2 position);
    void ExplodeFeatherA(engine::Vector2 position);
    void ExplodeFeatherB(engine::Vector2 position);

    std::vector<Ref> longExplosionObjectsPool;
    std::vector<Ref> sharpExplosionObjectsPool;
    std::vector<Ref> feathersPoolA;
    std::vector<Ref> feathersPoolB;
};

}  // namespace game
