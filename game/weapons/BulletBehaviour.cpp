/*
 * Ends a bullet's flight, either when it passes a limit or the game is paused, or when its trigger
 * meets a column, a boss's head or a boss's chest. The tag of the touched object picks one of
 * three hit methods. Each takes the hit point first, then parks the bullet, raises the static
 * event channels and plays its sounds, so listeners hear of a hit after the bullet is parked.
 */
#include "game/weapons/BulletBehaviour.h"

#include "engine/physics/Collider2D.h"
#include "game/audio/SoundCue.h"
#include "game/common/Pooling.h"
#include "game/level/SceneController.h"
#include "game/weapons/HeadShotTextsPool.h"

#include <array>
#include <utility>

namespace game {
namespace {

constexpr float kRightLimit = 35.0f;
constexpr float kLowLimit = -6.5f;
constexpr float kHeadShotTextRise = 1.5f;

const std::string kColumnTag = "DeadZonePillar";
const std::string kMetalHit = "MetalHitExplosion";
const std::string kChestHit = "EnemyHitExplosion";
const std::string kFeathers = "EnemyFeathersFlapping";

// Each boss's head tag and the cry it gives.
const std::array<std::pair<std::string, std::string>, 3> kHeadCries = {{
    {"EagleHead", "EagleCry"},
    {"VultureHead", "VultureCry"},
    {"OwlHead", "OwlCry"},
}};
const std::array<std::string, 3> kChestTags = {"EagleChest", "VultureChest", "OwlChest"};

// The result points into kHeadCries, which lasts as long as the program, so it does not dangle;
// null means the tag is not a head.
const std::string* CryForHead(const std::string& tag) {
    for (const auto& [head, cry] : kHeadCries) {
        if (head == tag) return &cry;
    }
    return nullptr;
}

bool IsChest(const std::string& tag) {
    for (const std::string& chest : kChestTags) {
        if (chest == tag) return true;
    }
    return false;
}

}  // namespace

void BulletBehaviour::Register(engine::TypeBuilder<BulletBehaviour>& t) {
    // The channels are static, one set for all bullets, so they are cleared on reset and not with
    // a single bullet.
    t.onReset([] {
        OnHeadShotHit.Clear();
        OnChestShotHit.Clear();
        OnBirdWasHit.Clear();
        OnBulletHit.Clear();
    });
}

void BulletBehaviour::Update() {
    if (IsOutOfFlight()) Park(gameObject());
}

bool BulletBehaviour::IsOutOfFlight() const {
    const engine::Vector3 at = transform().position();
    const SceneController* level = SceneController::instance.get();
    // Both limits are strict: a bullet at x = 35 flies on, one at 35.1 is parked. Without a level
    // only the position counts.
    return at.x > kRightLimit || at.y < kLowLimit || (level && level->isGamePaused);
}

void BulletBehaviour::OnTriggerEnter2D(engine::Collider2D& other) {
    // Tags must match exactly; one that is in none of the lists leaves the bullet flying.
    const std::string& tag = other.gameObject().tag;
    if (tag == kColumnTag) {
        HitColumn(other);
    } else if (const std::string* cry = CryForHead(tag)) {
        HitHead(other, *cry);
    } else if (IsChest(tag)) {
        HitChest(other);
    }
}

engine::Vector2 BulletBehaviour::HitPoint(const engine::Collider2D& other) const {
    return other.ClosestPoint(transform().position().xy());
}

void BulletBehaviour::HitColumn(const engine::Collider2D& other) {
    const engine::Vector2 hit = HitPoint(other);
    Park(gameObject());
    OnBulletHit.Raise(hit);
    PlayCue(kMetalHit);
}

void BulletBehaviour::HitHead(const engine::Collider2D& other, const std::string& cry) {
    // Taken where the bullet struck, before it is parked.
    const engine::Vector2 hit = HitPoint(other);
    Park(gameObject());
    ShowHeadShotText(hit);
    OnHeadShotHit.Raise();
    OnBirdWasHit.Raise(hit);
    OnBulletHit.Raise(hit);
    PlayCue(cry);
}

void BulletBehaviour::HitChest(const engine::Collider2D& other) {
    const engine::Vector2 hit = HitPoint(other);
    Park(gameObject());
    OnChestShotHit.Raise();
    OnBirdWasHit.Raise(hit);
    OnBulletHit.Raise(hit);
    PlayCue(kChestHit);
    PlayCue(kFeathers);
}

void BulletBehaviour::ShowHeadShotText(engine::Vector2 hit) const {
    if (const HeadShotTextsPool* texts = HeadShotTextsPool::instance.get()) {
        // A hit at y = 2 puts the text at y = 3.5.
        texts->Show({hit.x, hit.y + kHeadShotTextRise, 0.0f});
    }
}

}  // namespace game
