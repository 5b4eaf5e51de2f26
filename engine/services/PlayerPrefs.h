#pragma once

#include "engine/services/AppServices.h"
#include "engine/services/PreferenceStore.h"

#include <string_view>

namespace engine {

// The saved integers as the game reads and writes them, on the current world.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return AppServices::current().prefs().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { AppServices::current().prefs().SetInt(key, value); }
    static bool HasKey(std::string_view key) { return AppServices::current().prefs().HasKey(key); }
    // Written by the store's writer thread: play never waits on the disk.
    static void Save() { AppServices::current().prefs().SaveLater(); }
};

}  // namespace engine
