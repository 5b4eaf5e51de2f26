#pragma once

#include "engine/core/World.h"

namespace engine {

// Scene loading as the game sees it: by number, at the end of the tick.
struct SceneManager {
    static void LoadScene(int sceneIndex) { World::current().RequestSceneLoad(sceneIndex); }
    static int ActiveSceneIndex() { return World::current().activeSceneIndex(); }
};

}  // namespace engine
