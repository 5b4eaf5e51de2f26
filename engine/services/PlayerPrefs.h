#pragma once

#include "engine/runtime/Engine.h"
#include "engine/services/AppServices.h"
#include "engine/services/PreferenceStore.h"

#include <string_view>

namespace engine {

// The saved integers as the game reads and writes them, on the current engine.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Engine::current().services().prefs().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Engine::current().services().prefs().SetInt(key, value); }
    static bool HasKey(std::string_view key) { return Engine::current().services().prefs().HasKey(key); }
    static bool Save() { return Engine::current().services().prefs().Save(); }
};

}  // namespace engine
