/*
 * Clones a fixed set of columns in Start, then places one whenever the spawn interval has passed
 * and the run is not over. Update gathers the frame time, and PlaceNextColumn moves the column at
 * objectCount to the spawn line at a random height. The counter wraps, so columns are reused in
 * order and none is created during play.
 */
#include "game/flight/PillarPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/common/Pooling.h"
#include "game/level/SceneController.h"

#include <algorithm>

namespace game {

void PillarPool::Start() {
    // Sized before the early return, so without a template or parent the slots exist but hold
    // null, which PlaceNextColumn skips.
    prefabArray.assign(static_cast<std::size_t>(std::max(poolSize, 0)), nullptr);
    if (!pillarPrefab || !pillarParent) return;
    const engine::Vector3 parking = pillarParent->transform().position();
    for (Ref& column : prefabArray) {
        engine::GameObject& clone = engine::Instantiate(*pillarPrefab, parking, engine::Quaternion::identity());
        clone.SetActive(false);
        clone.transform().SetParent(&pillarParent->transform(), true);
        column = &clone;
    }
}

void PillarPool::Update() {
    if (SceneController::RunIsOver()) return;
    timeSinceLastSpawned += engine::Time::deltaTime;
    // One frame places at most one column: 9 seconds against a rate of 4 still gives one.
    if (timeSinceLastSpawned < spawnRate) return;
    // The excess over the interval is dropped.
    timeSinceLastSpawned = 0.0f;
    PlaceNextColumn();
}

void PillarPool::PlaceNextColumn() {
    const int k = engine::Random::RangeI(0, static_cast<int>(randomNumbers.size()));
    if (prefabArray.empty()) return;
    // A column still on its way is pulled back to the spawn line.
    if (engine::GameObject* column = ColumnAt(objectCount)) {
        column->transform().setPosition({xSpawnPosition, randomNumbers[static_cast<std::size_t>(k)], 0.0f});
        column->SetActive(true);
    }
    objectCount += 1;
    // With a poolSize of 3 the index runs 0, 1, 2, 0.
    if (objectCount >= poolSize) objectCount = 0;
}

// objectCount is a registered field and may start out of range; the null result then skips one
// placement while the counter moves on.
engine::GameObject* PillarPool::ColumnAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= prefabArray.size()) return nullptr;
    return prefabArray[static_cast<std::size_t>(index)].get();
}

void PillarPool::Register(engine::TypeBuilder<PillarPool>& t) {
    t.field("pillarParent", &PillarPool::pillarParent)
        .field("pillarPrefab", &PillarPool::pillarPrefab)
        .state("randomNumbers", &PillarPool::randomNumbers)
        .field("poolSize", &PillarPool::poolSize)
        .inRange(0, kMaxPoolSize)
        .field("spawnRate", &PillarPool::spawnRate)
        .field("xSpawnPosition", &PillarPool::xSpawnPosition)
        .state("prefabArray", &PillarPool::prefabArray)
        .state("timeSinceLastSpawned", &PillarPool::timeSinceLastSpawned)
        .field("objectCount", &PillarPool::objectCount);
}

}  // namespace game
