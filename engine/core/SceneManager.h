#pragma once

#include "engine/runtime/Engine.h"

namespace engine {

// Scene loading as the game sees it: by number, at the end of the tick.
struct SceneManager {
    static void LoadScene(int sceneIndex) { Engine::current().RequestSceneLoad(sceneIndex); }
    static int ActiveSceneIndex() { return Engine::current().activeSceneIndex(); }
};

}  // namespace engine
