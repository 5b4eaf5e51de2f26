/*
 * Adds the level's component types to the type registry, each under a string equal to its class
 * name; a new component of this group needs its own line here, and renaming a string changes the
 * name it is registered under.
 */
#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/CountdownText.h"
#include "game/level/EagleHealthBar.h"
#include "game/level/FirstPlayHint.h"
#include "game/level/NextStepText.h"
#include "game/level/PauseSystem.h"
#include "game/level/SceneController.h"
#include "game/level/ShareRunButton.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    registry.Add<SceneController>("SceneController");
    registry.Add<CountdownText>("CountdownText");
    registry.Add<PauseSystem>("PauseSystem");
    registry.Add<EagleHealthBar>("EagleHealthBar");
    registry.Add<FirstPlayHint>("FirstPlayHint");
    registry.Add<NextStepText>("NextStepText");
    registry.Add<ShareRunButton>("ShareRunButton");
}

}  // namespace game
