#pragma once

#include "app/CommandLine.h"

#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/HeadlessServices.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace app {

// One run of the game: the type registry, the services (preference file,
// settings, trace, scripted clients) and the engine, wired together. The
// trace records sounds, scenes, advertisement and share requests and quits.
class Session {
public:
    // Throws engine::LoadError (bad data file) or std::runtime_error (a trace
    // that cannot be opened).
    explicit Session(const Options& options);
    ~Session();

    // The menu first; with a scene number, the menu runs its first tick and
    // that scene loads at its end, as the game starts.
    void Start(std::optional<int> scene);
    void Tick();
    // An orderly exit: the preferences are saved.
    void Finish();

    engine::Engine& engine() { return *engine_; }
    engine::HeadlessServices& services() { return *services_; }
    bool quitRequested() const;

    static std::filesystem::path DefaultAssetsDir();

private:
    void TraceSceneChange();

    engine::TypeRegistry registry_;
    std::unique_ptr<engine::HeadlessServices> services_;
    std::unique_ptr<engine::Engine> engine_;
    int tracedSceneId_ = 0;
};

}  // namespace app
