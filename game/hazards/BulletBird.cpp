/*
 * Flies one hazard left and reports when it meets the player. Start derives the flown speed from
 * the scene index, and Update moves by it. The object is switched off, not destroyed, when play
 * stops or it passes the left limit, which leaves it available for reuse.
 */
#include "game/hazards/BulletBird.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/SoundCue.h"
#include "game/level/SceneController.h"

#include <string_view>

namespace game {
namespace {

constexpr float kLeftLimit = -35.0f;
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kExplosion = "PlayerHitExplosion";
constexpr std::string_view kCry = "PlayerCryBulletBird";

}  // namespace

void BulletBird::Register(engine::TypeBuilder<BulletBird>& t) {
    t.field("birdSpeed", &BulletBird::birdSpeed).field("birdSpeedInScene", &BulletBird::birdSpeedInScene).onReset([] {
        OnPlayerHitBulletBird.Clear();
    });
}

void BulletBird::Start() {
    switch (engine::SceneManager::ActiveSceneIndex()) {
        case 1: birdSpeedInScene = birdSpeed; break;
        // With a birdSpeed of 10, scene 2 flies at 12.5 and scene 3 at 15; any other scene keeps
        // the value birdSpeedInScene already has.
        case 2: birdSpeedInScene = birdSpeed + 2.5f; break;
        case 3: birdSpeedInScene = birdSpeed + 5.0f; break;
        default: break;
    }
}

void BulletBird::Update() {
    if (SceneController::PlayHasStopped()) {
        gameObject().SetActive(false);
        return;
    }
    // Along its own axes: its rotation is the identity given at spawn.
    const engine::Vector3 ownStep{-birdSpeedInScene * engine::Time::deltaTime, 0.0f, 0.0f};
    transform().setPosition(transform().position() + transform().rotation() * ownStep);
    if (transform().position().x < kLeftLimit) gameObject().SetActive(false);
}

void BulletBird::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    // Sends the point of the player's collider nearest to this object's centre, so handlers learn
    // where the hit was.
    OnPlayerHitBulletBird.Raise(other.ClosestPoint(transform().position().xy()));
    PlayCue(kExplosion);
    PlayCue(kCry);
}

}  // namespace game
