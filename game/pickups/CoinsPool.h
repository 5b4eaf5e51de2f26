#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

// Puts the pickups into the world at its own position: a row of ten coins
// every five seconds, a diamond every twelve and a life every twenty-three.
// Every pickup is cloned once, when the spawner is created.
class CoinsPool final : public engine::Component {
public:
    using Ref = engine::ObjectRef<engine::GameObject>;

    Ref pooledGemsParent;
    int poolSize = 0;
    Ref gemPrefab;
    Ref DiamondPrefab;
    Ref lifePrefab;

    void Awake() override;
    void Start() override;

    static void Register(engine::TypeBuilder<CoinsPool>& t);

private:
    static constexpr int kCoinsPerRow = 10;

    void InstantiateCoins();
    // Timed calls.
    void GemSpawner();
    void DiamondSpawner();
    void LifeSpawner();

    void PlaceIfWaiting(const Ref& pickup) const;

    std::vector<Ref> gemsPool;
    Ref diamond;
    Ref life;
};

}  // namespace game
