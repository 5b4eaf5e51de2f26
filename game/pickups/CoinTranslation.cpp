#include "game/pickups/CoinTranslation.h"

#include "game/level/SceneController.h"
#include "game/pickups/PickupFlight.h"

namespace game {

void CoinTranslation::Register(engine::TypeBuilder<CoinTranslation>& t) {
    t.state("coinCollided", &CoinTranslation::coinCollided);
}

void CoinTranslation::Update() {
    const SceneController* level = SceneController::instance.get();
    if (!level) return;
    pickup_flight::Step(gameObject(), *level, coinCollided, level->coinTranslationSpeed, level->coinBoostedSpeed,
                        level->collectedCoinPos);
}

void CoinTranslation::OnTriggerEnter2D(engine::Collider2D& other) {
    if (pickup_flight::TouchedByPlayer(other)) coinCollided = true;
}

// A pickup switched off mid-flight (play stopped) must not fly off uncounted
// when the spawner places it again.
void CoinTranslation::OnDisable() { coinCollided = false; }

}  // namespace game
