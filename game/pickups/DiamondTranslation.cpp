#include "game/pickups/DiamondTranslation.h"

#include "game/level/SceneController.h"
#include "game/pickups/PickupFlight.h"

namespace game {

void DiamondTranslation::Register(engine::TypeBuilder<DiamondTranslation>& t) {
    t.state("diamondCollided", &DiamondTranslation::diamondCollided);
}

void DiamondTranslation::Update() {
    const SceneController* level = SceneController::instance.get();
    if (!level) return;
    pickup_flight::Step(gameObject(), *level, diamondCollided, level->diamondTranslationSpeed, level->coinBoostedSpeed,
                        level->collectedDiamondPos);
}

void DiamondTranslation::OnTriggerEnter2D(engine::Collider2D& other) {
    if (pickup_flight::TouchedByPlayer(other)) diamondCollided = true;
}

// A pickup switched off mid-flight (play stopped) must not fly off uncounted
// when the spawner places it again.
void DiamondTranslation::OnDisable() { diamondCollided = false; }

}  // namespace game
