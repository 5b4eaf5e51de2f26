#include "game/pickups/LifeTranslation.h"

#include "game/level/SceneController.h"
#include "game/pickups/PickupFlight.h"

namespace game {

void LifeTranslation::Register(engine::TypeBuilder<LifeTranslation>& t) {
    t.state("lifeCollided", &LifeTranslation::lifeCollided);
}

void LifeTranslation::Update() {
    const SceneController* level = SceneController::instance.get();
    if (!level) return;
    pickup_flight::Step(gameObject(), *level, lifeCollided, level->diamondTranslationSpeed, level->coinBoostedSpeed,
                        level->collectedLifePos);
}

void LifeTranslation::OnTriggerEnter2D(engine::Collider2D& other) {
    if (pickup_flight::TouchedByPlayer(other)) lifeCollided = true;
}

// A pickup switched off mid-flight (play stopped) must not fly off uncounted
// when the spawner places it again.
void LifeTranslation::OnDisable() { lifeCollided = false; }

}  // namespace game
