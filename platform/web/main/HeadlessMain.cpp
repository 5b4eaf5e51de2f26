// A proof that the engine and the game run as WebAssembly, not the browser
// platform: one scene played headless under node for a number of ticks, with
// the assets embedded at /assets. Prints each scene change, then the tick
// count and the scene in play; the average tick time goes to stderr.
//   node skyquill_headless.js [--scene N] [--ticks T] [--seed K]

#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/services/RunServices.h"
#include "game/GameTypes.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

struct RunOptions {
    int scene = 0;
    int64_t ticks = 600;
    uint64_t seed = 1;
};

// Takes the text only when all of it is a number: "12" passes, while "12x", an empty text and an
// out-of-range number fail. A failed parse may already have written the value, as "12x" writes 12,
// so the caller must discard it. A minus sign is accepted for signed types only.
template <typename Number> bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

std::optional<RunOptions> ParseOptions(int argc, char** argv) {
    RunOptions options;
    // Names and values are read in pairs, and a flag given twice keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        const bool parsed = name == "--scene"   ? ParseNumber(value, options.scene)
                            : name == "--ticks" ? ParseNumber(value, options.ticks)
                            : name == "--seed"  ? ParseNumber(value, options.seed)
                                                : false;
        if (!parsed) return std::nullopt;
    }
    // The program's name counts in argc, so whole pairs make it odd: "--scene 2" gives 3, a lone
    // "--scene" gives 2 and is refused.
    if (argc % 2 == 0 || options.scene < 0 || options.ticks < 0) return std::nullopt;
    return options;
}

void Play(const RunOptions& options) {
    const std::filesystem::path assets = SKYQUILL_WEB_ASSETS;
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    game::RegisterGameTypes(registry);
    // Declared before the engine, so it is destroyed after it; the engine works on services.app().
    engine::RunServices services({}, engine::Settings::Load(assets / "settings.json"), engine::Trace(std::cout));
    engine::Engine engine(registry, services.app(), {assets, options.seed});
    engine.audio().clips().LoadRecipes(assets / "sounds.json");

    engine.LoadSceneNow(0);
    // Scene 0 is loaded first whatever was asked, and another scene is requested on top of it.
    if (options.scene != 0) engine.world().RequestSceneLoad(options.scene);
    int sceneId = engine.world().activeScene().id;
    const auto start = std::chrono::steady_clock::now();
    // A quit request can end the run early, so the final count may be below the one asked for.
    while (engine.tickCount() < options.ticks && !services.app().quitRequested()) {
        engine.Tick();
        if (engine.world().activeScene().id == sceneId) continue;
        sceneId = engine.world().activeScene().id;
        std::cout << "tick " << engine.tickCount() << ": scene " << engine.world().activeSceneIndex() << "\n";
    }
    // The clock started after scene 0 was loaded, but it includes printing the scene changes.
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    std::cout << "ticks " << engine.tickCount() << " scene " << engine.world().activeSceneIndex() << std::endl;
    // With no ticks played the average would divide by zero. As an example, 3000 us over 600 ticks
    // prints 5.
    if (engine.tickCount() > 0) {
        std::cerr << "average tick: " << elapsed.count() / static_cast<double>(engine.tickCount()) << " us\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: skyquill_headless [--scene N] [--ticks T] [--seed K]\n";
        // A bad command line exits with 2, a run that threw with 1.
        return 2;
    }
    try {
        Play(*options);
    } catch (const std::exception& error) {
        std::cerr << "skyquill_headless: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
