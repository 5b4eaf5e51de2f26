/*
 * Runs two independent pools, one of birds and one of spike balls, from a single spawn point.
 * Awake picks both intervals by scene index and fills the pools; Start then begins one repeating
 * timer for each kind, and each tick asks its pool for one free object.
 */
#include "game/hazards/SpikePool.h"

#include "engine/core/SceneManager.h"
#include "game/common/Pooling.h"

namespace game {

void SpikePool::Register(engine::TypeBuilder<SpikePool>& t) {
    // The two operation names, spelled as they are, match the strings Start gives to its timers;
    // rename them together.
    t.field("spikeParent", &SpikePool::spikeParent)
        .field("bulletBirdPrefab2", &SpikePool::bulletBirdPrefab2)
        .field("spikeBallPrefab", &SpikePool::spikeBallPrefab)
        .field("poolSize", &SpikePool::poolSize)
        .inRange(0, kMaxPoolSize)
        .state("bulletBird2Rate", &SpikePool::bulletBird2Rate)
        .state("spikeRate", &SpikePool::spikeRate)
        .state("bulletBird2Pool", &SpikePool::bulletBird2Pool)
        .state("spikeBallPool", &SpikePool::spikeBallPool)
        .op("BulletBird2Sapwner", &SpikePool::BulletBird2Sapwner)
        .op("SpikeBallSapwner", &SpikePool::SpikeBallSapwner);
}

void SpikePool::Awake() {
    switch (engine::SceneManager::ActiveSceneIndex()) {
        case 1:
            bulletBird2Rate = 9.0f;
            spikeRate = 7.0f;
            break;
        case 2:
            bulletBird2Rate = 8.5f;
            spikeRate = 6.5f;
            break;
        case 3:
            bulletBird2Rate = 4.5f;
            spikeRate = 2.5f;
            break;
        default: break;
    }
    InstantiateBulletBird2();
    InstantiateSpikeBall();
}

// Outside the levels both rates stay 0 and the timers refuse to start.
void SpikePool::Start() {
    // The interval is also the first delay, so nothing appears at once: in scene 1 birds are due
    // at 9 and 18 seconds, balls at 7 and 14.
    InvokeRepeating("BulletBird2Sapwner", bulletBird2Rate, bulletBird2Rate);
    InvokeRepeating("SpikeBallSapwner", spikeRate, spikeRate);
}

void SpikePool::InstantiateBulletBird2() {
    // Each kind is cloned with the full poolSize, so a size of 5 asks for ten objects under the
    // one parent.
    bulletBird2Pool = ClonePooled(bulletBirdPrefab2, spikeParent.get(), poolSize);
}

void SpikePool::InstantiateSpikeBall() { spikeBallPool = ClonePooled(spikeBallPrefab, spikeParent.get(), poolSize); }

void SpikePool::BulletBird2Sapwner() {
    ReleaseFirstFree(bulletBird2Pool, transform().position(), engine::Quaternion::identity());
}

void SpikePool::SpikeBallSapwner() {
    ReleaseFirstFree(spikeBallPool, transform().position(), engine::Quaternion::identity());
}

}  // namespace game
