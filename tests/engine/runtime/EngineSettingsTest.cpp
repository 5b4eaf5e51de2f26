#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/services/RunServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The engine configures its modules from the settings it is handed, so a
// run that wires nothing itself (a test, the browser's headless player)
// still has the game's physics layers and draws by its sorting layers.
TEST(EngineSettingsTest, TheModulesTakeTheirTablesFromTheSettingsTheEngineIsGiven) {
    RunServices run;
    run.settings().Set("physics.layers", nlohmann::json::array({"Bird", "Casing"}));
    run.settings().Set("physics.neverMeet", nlohmann::json::array({nlohmann::json::array({"Bird", "Casing"})}));
    run.settings().Set("sortingLayers", nlohmann::json::array({"Sky", "Default", "Ground"}));
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    Engine engine(registry, run.app(), {});

    EXPECT_FALSE(engine.physics().layers().Meet("Bird", "Casing"));
    EXPECT_TRUE(engine.physics().layers().Meet("Bird", "Bird"));

    for (const char* layer : {"Ground", "Sky", "Default"}) {
        GameObject& object = engine.world().CreateObject(layer);
        auto& renderer = *object.AddComponent<SpriteRenderer>();
        renderer.sprite = layer;
        renderer.sortingLayerName = layer;
        engine.world().Wake(object);
    }
    DrawList list;
    list.Build(engine.world());
    std::vector<std::string> drawn;
    for (const DrawItem& item : list.items()) drawn.emplace_back(item.sprite);
    EXPECT_EQ(drawn, (std::vector<std::string>{"Sky", "Default", "Ground"}));
}

}  // namespace
}  // namespace engine
