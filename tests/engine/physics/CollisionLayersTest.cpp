/*
 * Checks the table that decides which named collision layers may touch, first on CollisionLayers
 * alone and then as PhysicsWorld builds it from its settings. Configure takes the layer names and
 * the pairs kept apart, and Meet answers for two names in either order. Pairs meet unless listed,
 * names outside the table included, and a refused table must leave the earlier one in force.
 */
#include "engine/data/LoadError.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

using engine::CollisionLayers;

namespace {

struct MeetCase {
    const char* a;
    const char* b;
    bool meet;
};

class CollisionLayersMeetTest : public ::testing::TestWithParam<MeetCase> {};

TEST_P(CollisionLayersMeetTest, PairsMeetUnlessKeptApart) {
    const MeetCase c = GetParam();
    CollisionLayers layers;
    // Bullet is paired with itself, so a layer can be kept apart from its own kind. Casing has no
    // such pair, so two casings still meet.
    layers.Configure({"Bird", "Casing", "Gun", "Bullet"}, {{"Casing", "Bird"}, {"Gun", "Bird"}, {"Bullet", "Bullet"}});
    EXPECT_EQ(layers.Meet(c.a, c.b), c.meet) << c.a << " / " << c.b;
    EXPECT_EQ(layers.Meet(c.b, c.a), c.meet) << "the table is symmetric";
}

INSTANTIATE_TEST_SUITE_P(Table, CollisionLayersMeetTest,
                         ::testing::Values(MeetCase{"Bird", "Casing", false}, MeetCase{"Bird", "Gun", false},
                                           MeetCase{"Bullet", "Bullet", false}, MeetCase{"Bird", "Bullet", true},
                                           MeetCase{"Casing", "Gun", true}, MeetCase{"Casing", "Casing", true},
                                           MeetCase{"Default", "Bird", true}, MeetCase{"Unknown", "Default", true}));

TEST(CollisionLayersTest, WithoutATableEveryLayerMeetsEveryLayer) {
    const CollisionLayers layers;
    EXPECT_TRUE(layers.Meet("Bird", "Casing"));
    EXPECT_TRUE(layers.Meet("Default", "Default"));
}

TEST(CollisionLayersTest, ABadTableIsRefusedAndTheOldOneKept) {
    CollisionLayers layers;
    layers.Configure({"Bird", "Casing"}, {{"Bird", "Casing"}});
    EXPECT_THROW(layers.Configure({"Bird", "Bird"}, {}), std::invalid_argument);
    EXPECT_THROW(layers.Configure({"Bird"}, {{"Bird", "Casing"}}), std::invalid_argument);
    std::vector<std::string> tooMany;
    // The loop runs to kMaxNamedLayers inclusive, giving one name too many. The names are all
    // different, so the count is the only reason to refuse them.
    for (std::size_t i = 0; i <= CollisionLayers::kMaxNamedLayers; ++i) tooMany.push_back("L" + std::to_string(i));
    EXPECT_THROW(layers.Configure(tooMany, {}), std::invalid_argument);
    // Layers meet by default, so this pair stays apart only if the first table survived all three
    // refusals whole.
    EXPECT_FALSE(layers.Meet("Bird", "Casing"));
}

TEST(CollisionLayersTest, TheWorldReadsItsTableFromTheSettings) {
    engine::Settings settings;
    settings.Set("physics.layers", nlohmann::json::array({"Bird", "Casing"}));
    settings.Set("physics.neverMeet", nlohmann::json::array({nlohmann::json::array({"Bird", "Casing"})}));
    engine::PhysicsWorld world;
    world.Configure(settings.Find("physics"));
    EXPECT_FALSE(world.layers().Meet("Bird", "Casing"));
    EXPECT_TRUE(world.layers().Meet("Bird", "Bird"));
}

TEST(CollisionLayersTest, ABadSettingsTableFailsWithTheValuesPath) {
    const std::vector<std::pair<const char*, nlohmann::json>> bad = {
        {"physics.layers", "Bird"},
        {"physics.layers", nlohmann::json::array({"Bird", 3})},
        {"physics.neverMeet", nlohmann::json::array({nlohmann::json::array({"Bird"})})},
        {"physics.neverMeet", nlohmann::json::array({nlohmann::json::array({"Bird", "Nowhere"})})},
    };
    for (const auto& [path, value] : bad) {
        engine::Settings settings;
        // A valid list goes in first, so the neverMeet rows fail on their own value; the
        // physics.layers rows overwrite it.
        settings.Set("physics.layers", nlohmann::json::array({"Bird"}));
        settings.Set(path, value);
        engine::PhysicsWorld world;
        try {
            world.Configure(settings.Find("physics"));
            ADD_FAILURE() << value.dump() << " at " << path << " was accepted";
        } catch (const engine::LoadError& e) {
            // Another exception type would escape this catch and fail the test too.
            EXPECT_NE(std::string(e.what()).find("physics"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
