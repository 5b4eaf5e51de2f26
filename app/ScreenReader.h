#pragma once

#include "engine/core/PathRef.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// What a built-in player reads of the screen each tick: visible objects by
// tag, the head-up labels and the reload control while it shows. Speeds come
// from where a thing was the tick before, as a watching eye would judge them.
class ScreenReader {
public:
    static constexpr std::size_t kMaxHazards = 32;

    struct Sighting {
        engine::Vector3 position;
        engine::Vector3 velocity;
    };
    struct Sight {
        Sight();
        std::optional<engine::Vector3> bird;
        engine::Vector3 birdVelocity;
        std::optional<engine::Vector3> nextGap;
        std::optional<engine::Vector3> pickup;
        std::optional<engine::Vector3> boss;
        engine::Vector3 bossVelocity;
        std::vector<Sighting> hazards;
        int ammo = 0;
        int coins = 0;
        bool reloadShown = false;
        // The reload control's middle and size on screen, while it shows.
        engine::Vector2 reloadAt;
        engine::Vector2 reloadSize;
    };

    explicit ScreenReader(engine::Engine& engine);

    // Reads this tick's screen; the bird stays unset while none shows.
    void Look();
    const Sight& sight() const { return sight_; }

private:
    void LookAt(const engine::GameObject& object, engine::Vector3 bird);
    void NoteHazard(engine::Vector3 position);
    int ReadCount(engine::PathRef& labelAt) const;
    void ReadReloadControl();

    engine::Engine& engine_;
    // The head-up labels and the reload control, kept from one tick to the next.
    engine::PathRef ammoLabel_;
    engine::PathRef coinLabel_;
    engine::PathRef reloadControl_;
    Sight sight_;
    std::vector<Sighting> lastHazards_;
    std::optional<engine::Vector3> lastBird_;
    std::optional<engine::Vector3> lastBoss_;
    bool diamondSeen_ = false;
};

}  // namespace app
