/*
 * Loads each level with the game's real types and assets and checks that the numbers in the scene
 * data fit together. No ticks are run: the tests read the components as the load left them,
 * including templates that the level or the pool refers to. They cover column timing, draw order,
 * the birds' settings, the seams of the scrolling bands and the height of the ground.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/GameTypes.h"
#include "game/flight/PillarPool.h"
#include "game/flight/PlayerController.h"
#include "game/flight/RepeatBackground.h"
#include "game/flight/RepeatingBackground.h"
#include "game/flight/ScrollingObject.h"
#include "game/level/SceneController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The three levels as the game loads them, checked for what the world needs.
class LevelWorldTest : public ::testing::TestWithParam<int> {
protected:
    LevelWorldTest() {
        world.engine().audio().clips().LoadRecipes(std::filesystem::path(SKYQUILL_ASSETS_DIR) / "sounds.json");
        world.engine().LoadSceneNow(GetParam());
    }

    // Throwing lets the tests use the result as a reference. GoogleTest reports the exception as a
    // failure of the running test, with the missing path in its text.
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = world.engine().world().Find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }

    testing_support::TestWorld world{game::RegisterGameTypes, SKYQUILL_ASSETS_DIR};
};

// Pool size times spawn rate is the time until a column's turn comes round again, and times scroll
// speed it is the distance covered by then. From a spawn line at 22 that must be at least 42
// units. Five columns every 4 seconds at a speed of 2.5, for example, would cover 50. With less, a
// column would jump back to the spawn line with its destroyed parts still missing.
TEST_P(LevelWorldTest, NoColumnIsPulledBackBeforeItsPartsAreRestored) {
    const auto* pool = Find("/World/Columns").GetComponent<game::PillarPool>();
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->pillarPrefab);
    const auto* scrolling = pool->pillarPrefab->GetComponent<game::ScrollingObject>();
    ASSERT_NE(scrolling, nullptr);
    EXPECT_FLOAT_EQ(pool->spawnRate, 4.0f);
    // A column reaches x = -20 before its turn at the spawn line comes again.
    EXPECT_GE(static_cast<float>(pool->poolSize) * pool->spawnRate * scrolling->scrollSpeed,
              pool->xSpawnPosition + 20.0f);
    EXPECT_GT(pool->xSpawnPosition, 17.8f + 1.5f) << "columns appear off-screen right";
}

// After a win the world scrolls on while the bird hangs still: the bird and
// everything it carries draw over the columns passing it.
TEST_P(LevelWorldTest, TheBirdsAndWhatTheyCarryDrawOverTheColumns) {
    const engine::SortingLayers& layers = world.engine().sortingLayers();
    // Pairs compare by layer rank first and by order within the layer second, so (2, 0) draws over
    // (1, 99).
    const auto place = [&layers](const engine::SpriteRenderer& r) {
        return std::pair{layers.Rank(r.sortingLayerName), r.sortingOrder};
    };
    const auto* pool = Find("/World/Columns").GetComponent<game::PillarPool>();
    ASSERT_TRUE(pool && pool->pillarPrefab);
    // Starts below every rank from 0 up. If no direct child of the template has a sprite, the
    // value stays at -1 and the assertion after the loop stops the test, which would otherwise
    // compare against nothing.
    std::pair<int, int> highestColumn{-1, 0};
    for (std::size_t i = 0; i < pool->pillarPrefab->childCount(); ++i) {
        if (const auto* part = pool->pillarPrefab->GetChild(i)->GetComponent<engine::SpriteRenderer>()) {
            highestColumn = std::max(highestColumn, place(*part));
        }
    }
    ASSERT_GE(highestColumn.first, 0) << "the column draws";
    const auto* level = Find("/Level").GetComponent<game::SceneController>();
    ASSERT_NE(level, nullptr);
    for (const auto& bird : level->players) {
        ASSERT_TRUE(bird);
        SCOPED_TRACE(bird->name);
        std::vector<const engine::GameObject*> parts{bird.get()};
        // The list grows while it is walked, which gathers children of every depth. It goes by
        // index because push_back may move the storage and would invalidate iterators.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (std::size_t c = 0; c < parts[i]->childCount(); ++c) parts.push_back(parts[i]->GetChild(c));
        }
        for (const engine::GameObject* part : parts) {
            if (const auto* sprite = part->GetComponent<engine::SpriteRenderer>()) {
                // Strictly greater, so sharing both layer and order with a column is a failure
                // too.
                EXPECT_GT(place(*sprite), highestColumn) << part->name;
            }
        }
    }
}

TEST_P(LevelWorldTest, BothBirdsTakeADeliberateSwipeAndWaitForTheirFirstFlightStep) {
    const auto* level = Find("/Level").GetComponent<game::SceneController>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->players.size(), 2u);
    for (const auto& template_ : level->players) {
        ASSERT_TRUE(template_);
        SCOPED_TRACE(template_->name);
        const auto* bird = template_->GetComponent<game::PlayerController>();
        ASSERT_NE(bird, nullptr);
        // Only upper limits are set for the swipe, so a level may ask for less time or distance
        // but not more.
        EXPECT_LE(bird->maxSwipeTime, 0.15f);
        EXPECT_LE(bird->maxSwipeDist, 150.0f);
        EXPECT_GT(bird->tapForce, 0.0f);
        EXPECT_GT(bird->downForce, 0.0f);
        EXPECT_EQ(template_->tag, "Player");
        const auto* body = template_->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Dynamic);
        // The body is dynamic but loads with its simulation off, so gravity does not pull the bird
        // down before something switches it on.
        EXPECT_FALSE(body->simulated());
        EXPECT_GE(body->gravityScale, 2.5f);
        EXPECT_LE(body->gravityScale, 10.0f);
        engine::GameObject* gun = template_->FindChild("Gun");
        ASSERT_NE(gun, nullptr) << "where the gun sits";
    }
}

// Every repeating piece has a partner one box width away on the same line,
// both scroll at one speed, and each piece is drawn at least as wide as its
// box: the band shows no gap.
TEST_P(LevelWorldTest, EveryScrollingBandIsLaidWithoutAGap) {
    std::vector<engine::GameObject*> pieces;
    for (const auto& object : world.engine().world().objects()) {
        // Templates are not part of the laid-out band and would upset the count of partners.
        if (object->isTemplate()) continue;
        if (object->GetComponent<game::RepeatBackground>() || object->GetComponent<game::RepeatingBackground>()) {
            pieces.push_back(object.get());
        }
    }
    // Also keeps the loop below from passing without having checked a single piece.
    ASSERT_GE(pieces.size(), 4u) << "the ground and at least one background band";
    for (engine::GameObject* piece : pieces) {
        SCOPED_TRACE(piece->path());
        const auto* box = piece->GetComponent<engine::BoxCollider2D>();
        const auto* sprite = piece->GetComponent<engine::SpriteRenderer>();
        const auto* scrolling = piece->GetComponent<game::ScrollingObject>();
        ASSERT_TRUE(box && sprite && scrolling);
        // The box width is the spacing between pieces. A wider sprite merely overlaps its
        // neighbour, while a narrower one would leave a gap.
        EXPECT_GE(sprite->size.x, box->size.x);
        const float width = box->size.x;
        int partners = 0;
        // The piece meets itself here too, but then dx is 0, which is a full width off, and it is
        // skipped.
        for (engine::GameObject* other : pieces) {
            const float dx = other->transform().position().x - piece->transform().position().x;
            // Height and sprite together tell the bands apart, so a piece of another band at the
            // same distance is not taken for a partner.
            const bool sameLine = other->transform().position().y == piece->transform().position().y &&
                                  other->GetComponent<engine::SpriteRenderer>()->sprite == sprite->sprite;
            // The inner absolute value accepts a partner on either side: with a width of 20, both
            // +20 and -20 match. The small tolerance allows for float rounding in the positions.
            if (!sameLine || std::abs(std::abs(dx) - width) > 1e-4f) continue;
            ++partners;
            // Partners at different speeds would drift apart even if they start edge to edge.
            EXPECT_EQ(other->GetComponent<game::ScrollingObject>()->scrollSpeed, scrolling->scrollSpeed);
        }
        // Exactly one means that bands are laid in pairs. In a row of three, the middle piece
        // would count two partners.
        EXPECT_EQ(partners, 1);
    }
}

TEST_P(LevelWorldTest, TheGroundEndsTheRunAtTheBottomOfTheView) {
    int grounds = 0;
    for (const auto& object : world.engine().world().objects()) {
        if (object->isTemplate() || !object->CompareTag("DeadZoneGround")) continue;
        ++grounds;
        const auto* box = object->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        // Centre plus offset plus half the height gives the upper edge. A ground at y = -7 with no
        // offset and a height of 1 has its top at -6.5, inside the allowed range from -6.7 up to,
        // but not including, -5.
        const float top = object->transform().position().y + box->offset.y + box->size.y / 2.0f;
        // High enough that a living bird's muzzle stays above the bullets' low limit (-6.5).
        EXPECT_GE(top, -6.7f);
        EXPECT_LT(top, -5.0f) << "a strip at the bottom of the view";
    }
    // Without this count, a level with no tagged ground would pass, as the checks in the loop
    // would never run.
    EXPECT_GE(grounds, 2);
}

// The values are scene numbers handed straight to the loader, and they also name the cases Level1
// to Level3.
INSTANTIATE_TEST_SUITE_P(Levels, LevelWorldTest, ::testing::Values(1, 2, 3),
                         [](const auto& row) { return "Level" + std::to_string(row.param); });

}  // namespace
