#pragma once

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/services/RunServices.h"

#include <functional>
#include <memory>
#include <string>

namespace testing_support {

// A running engine for tests: the engine's own component types plus any the
// test registers, scripted services in memory, assets from tests/data.
class TestWorld {
public:
    explicit TestWorld(const std::function<void(engine::TypeRegistry&)>& registerTypes = {},
                       std::filesystem::path assetsDir = SKYQUILL_TEST_DATA_DIR)
        : services_(std::make_unique<engine::RunServices>()) {
        engine::RegisterEngineTypes(registry_);
        if (registerTypes) registerTypes(registry_);
        engine_ = std::make_unique<engine::Engine>(registry_, services_->app(),
                                                   engine::Engine::Options{std::move(assetsDir), 7});
    }

    engine::Engine& engine() { return *engine_; }
    engine::RunServices& services() { return *services_; }
    const engine::TypeRegistry& registry() const { return registry_; }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i) engine_->Tick();
    }

    // A new object, not yet awake: Wake it (as a scene load would) once its components are added.
    engine::GameObject& Spawn(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = engine_->world().CreateObject(name, parent);
        return object;
    }
    void Wake(engine::GameObject& object) { engine_->world().Wake(object); }

    template <class T> T& Add(engine::GameObject& object) { return *object.AddComponent<T>(); }

private:
    engine::TypeRegistry registry_;
    std::unique_ptr<engine::RunServices> services_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
