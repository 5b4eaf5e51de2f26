// The settings reader: any file, alone or over the game's own settings,
// gives settings or a LoadError, and reading values never crashes.

#include "FuzzFolder.h"

#include "engine/data/LoadError.h"
#include "engine/services/Settings.h"

#include <cstddef>
#include <cstdint>

namespace {

void ReadSome(const engine::Settings& settings) {
    for (const char* path : {"", "physics", "physics.gravity", "ads.gameId", "a.b.c"}) {
        try {
            (void)settings.GetInt(path);
            (void)settings.GetNumber(path);
            (void)settings.GetBool(path);
            (void)settings.GetString(path);
        } catch (const engine::LoadError&) {}
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzFolder folder("settings");
    const auto file = folder.Write("settings.json", data, size);
    const auto shipped = std::filesystem::path(SKYQUILL_ASSETS_DIR) / "settings.json";
    for (const auto& [base, user] : {std::pair{file, std::filesystem::path{}}, std::pair{shipped, file}}) {
        try {
            ReadSome(engine::Settings::Load(base, user));
        } catch (const engine::LoadError&) {}
    }
    return 0;
}
