#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

// A fixed set of columns, placed in turn at the spawn line every few seconds
// of play, at one of sixteen heights.
class PillarPool final : public engine::Component {
public:
    using Ref = engine::ObjectRef<engine::GameObject>;

    Ref pillarParent;
    Ref pillarPrefab;
    int poolSize = 0;
    float spawnRate = 4.0f;
    float xSpawnPosition = 0.0f;
    int objectCount = 0;

    void Start() override;
    void Update() override;

    static void Register(engine::TypeBuilder<PillarPool>& t);

private:
    void PlaceNextColumn();
    engine::GameObject* ColumnAt(int index) const;

    std::vector<float> randomNumbers{4.5f, 4.0f, 3.5f,  3.0f,  2.5f,  2.0f,  1.5f,  1.0f,
                                     0.5f, 0.0f, -0.5f, -1.0f, -1.5f, -2.0f, -2.5f, -3.0f};
    std::vector<Ref> prefabArray;
    float timeSinceLastSpawned = 0.0f;
};

}  // namespace game
