/*
 * Builds one tick's picture of the screen in sight_. Look finds the bird first, then sends each
 * active object in view to LookAt, which sorts it by tag and distance, and finally reads the
 * labels and the reload control. Speeds are the change in position since an earlier look divided
 * by the length of one tick, so Look has to run once per tick.
 */
#include "app/ScreenReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <string>

namespace app {

namespace {

// How far ahead a player looks, in world units.
constexpr float kColumnReach = 16.0f;
constexpr float kPickupReach = 12.0f;
// Half a column's width and the bird's radius: the bird is between the
// column's parts while it is this close to the gap's line.
constexpr float kColumnHalfWidth = 2.0f;

const char* const kAmmoLabel = "/Canvas/HUD/BulletText";
const char* const kReloadControl = "/Canvas/HUD/ReloadButton";
const char* const kCoinLabel = "/Canvas/HUD/CoinText";

bool IsBossPart(const engine::GameObject& object) {
    return object.CompareTag("EagleHead") || object.CompareTag("VultureHead") || object.CompareTag("OwlHead");
}

bool IsPickup(const engine::GameObject& object) {
    return object.CompareTag("PurpleCoin") || object.CompareTag("Diamond") || object.CompareTag("Life");
}

// The closest of two candidates ahead of the bird, by horizontal distance.
void KeepNearest(std::optional<engine::Vector3>& kept, engine::Vector3 candidate, float birdX) {
    // The distance is signed, so a gap 1.5 units behind the bird beats one 8 units ahead and stays
    // the target until its column is passed. On a tie the first one stays.
    if (!kept || candidate.x - birdX < kept->x - birdX) kept = candidate;
}

}  // namespace

ScreenReader::Sight::Sight() { hazards.reserve(kMaxHazards); }

ScreenReader::ScreenReader(engine::Engine& engine)
    : engine_(engine), ammoLabel_(kAmmoLabel), coinLabel_(kCoinLabel), reloadControl_(kReloadControl) {
    lastHazards_.reserve(kMaxHazards);
}

void ScreenReader::Look() {
    // The swap keeps the last hazards for NoteHazard to compare with, and both buffers keep their
    // reserved room.
    std::swap(lastHazards_, sight_.hazards);
    sight_.hazards.clear();
    sight_.bird.reset();
    sight_.nextGap.reset();
    sight_.pickup.reset();
    diamondSeen_ = false;
    sight_.boss.reset();
    // A pass of its own, since the distances in LookAt are measured from the bird, which may come
    // late in the list.
    for (const auto& object : engine_.world().objects()) {
        if (object->CompareTag("Player") && object->activeInHierarchy()) sight_.bird = object->transform().position();
    }
    // Without a bird, ammo, coins and the reload fields are not read and keep their last values,
    // so check bird before using them.
    if (!sight_.bird) return;
    sight_.birdVelocity =
        lastBird_ ? (*sight_.bird - *lastBird_) * (1.0f / engine::Time::kTickSeconds) : engine::Vector3{};
    lastBird_ = sight_.bird;
    for (const auto& object : engine_.world().objects()) {
        if (object->activeInHierarchy() && engine::Camera::IsInView(object->transform().position())) {
            LookAt(*object, *sight_.bird);
        }
    }
    sight_.ammo = ReadCount(ammoLabel_);
    sight_.coins = ReadCount(coinLabel_);
    ReadReloadControl();
}

void ScreenReader::LookAt(const engine::GameObject& object, engine::Vector3 bird) {
    const engine::Vector3 at = object.transform().position();
    const float ahead = at.x - bird.x;
    if (object.CompareTag("ScoreZone") && ahead > -kColumnHalfWidth && ahead < kColumnReach) {
        KeepNearest(sight_.nextGap, at, bird.x);
    } else if (IsPickup(object) && ahead > 0.0f && ahead < kPickupReach) {
        // A diamond is worth a detour past the coins before it.
        if (object.CompareTag("Diamond")) {
            // With a coin 3 units ahead and a diamond at 10, the diamond is chosen in either
            // order: it replaces a coin found before it, and diamondSeen_ holds off coins found
            // after it.
            sight_.pickup = at;
            diamondSeen_ = true;
        } else if (!diamondSeen_) {
            KeepNearest(sight_.pickup, at, bird.x);
        }
    } else if (IsBossPart(object)) {
        sight_.boss = at;
        sight_.bossVelocity = lastBoss_ ? (at - *lastBoss_) * (1.0f / engine::Time::kTickSeconds) : engine::Vector3{};
        lastBoss_ = at;
    } else if (object.CompareTag("DeadZoneBulletBird")) {
        NoteHazard(at);
    }
}

// A hazard's velocity comes from where the nearest one was a tick ago.
void ScreenReader::NoteHazard(engine::Vector3 position) {
    if (sight_.hazards.size() == kMaxHazards) return;
    Sighting seen{position, {}};
    // Only a hazard that was less than 1 unit away is taken for the same one. With earlier ones
    // 0.3 and 0.8 away, the first gives the velocity; with none that close, it stays zero.
    float best = 1.0f;
    for (const Sighting& before : lastHazards_) {
        const float moved = (position - before.position).magnitude();
        if (moved < best) {
            best = moved;
            seen.velocity = (position - before.position) * (1.0f / engine::Time::kTickSeconds);
        }
    }
    sight_.hazards.push_back(seen);
}

int ScreenReader::ReadCount(engine::PathRef& labelAt) const {
    const engine::GameObject* label = labelAt.get(engine_.world());
    const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text || !label->activeInHierarchy()) return 0;
    int count = 0;
    const std::string& shown = text->text;
    // Reads leading digits only, so "12/30" gives 12; text that does not start with a number
    // leaves count at 0.
    std::from_chars(shown.data(), shown.data() + shown.size(), count);
    return count;
}

void ScreenReader::ReadReloadControl() {
    const engine::GameObject* control = reloadControl_.get(engine_.world());
    const auto* rect = control ? control->GetComponent<engine::RectTransform>() : nullptr;
    sight_.reloadShown = rect && control->activeInHierarchy();
    if (!sight_.reloadShown) return;
    const auto area = rect->ScreenRect();
    sight_.reloadAt = area.center();
    sight_.reloadSize = area.size();
}

}  // namespace app
