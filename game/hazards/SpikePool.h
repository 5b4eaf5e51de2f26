#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

// Releases pooled second-kind bullet birds and spike balls at its own
// position, each on its own timer.
class SpikePool final : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> spikeParent;
    engine::ObjectRef<engine::GameObject> bulletBirdPrefab2;
    engine::ObjectRef<engine::GameObject> spikeBallPrefab;
    int poolSize = 0;

    void Awake() override;
    void Start() override;

    static void Register(engine::TypeBuilder<SpikePool>& t);

private:
    void InstantiateBulletBird2();
    void InstantiateSpikeBall();
    void BulletBird2Sapwner();
    void SpikeBallSapwner();

    // Seconds between two releases of each kind.
    float bulletBird2Rate = 0.0f;
    float spikeRate = 0.0f;
    std::vector<engine::ObjectRef<engine::GameObject>> bulletBird2Pool;
    std::vector<engine::ObjectRef<engine::GameObject>> spikeBallPool;
};

}  // namespace game
