#pragma once

#include "support/StateWriter.h"
#include "support/TestWorld.h"

#include "engine/core/TypeInfo.h"
#include "game/level/SceneController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace testing_support {

// The level controller in play (the one a loaded level installed, or one
// made here) and its registered private state, set and read as the script
// harness does.
class LevelState {
public:
    // A controller on its own "Level" object that never wakes, installed as
    // the one in play: its steps never run, so the test decides its state.
    static game::SceneController& MakeIdleController(TestWorld& world) {
        auto& controller = world.Add<game::SceneController>(world.Spawn("Level"));
        game::SceneController::instance = &controller;
        return controller;
    }

    game::SceneController& controller() const { return *game::SceneController::instance; }

    void Set(const std::string& field, const nlohmann::json& value) const { SetState(controller(), field, value); }
    template <class V> V Get(const std::string& field) const {
        const engine::FieldInfo* info = controller().typeInfo()->FindField(field);
        if (!info) throw std::invalid_argument("no registered field " + field);
        return info->write(&controller()).template get<V>();
    }

    // The two flags that stop a run: the bird's death and the boss's.
    void SetRun(bool gameOver, bool enemyBirdKilled) const {
        Set("gameOver", gameOver);
        Set("enemyBirdKilled", enemyBirdKilled);
    }
    void StartPlay() const { Set("gameOver", false); }
    void StopPlay() const { Set("gameOver", true); }
    void KillBoss() const { Set("enemyBirdKilled", true); }
};

}  // namespace testing_support
