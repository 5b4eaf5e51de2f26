#include "SoftwareScene.h"

#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SpriteCache.h"

#include <gtest/gtest.h>

#include <set>

using platform::SpriteCache;

namespace {

class SpriteCacheTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) sprites.EndFrame();
    }

    platform::SdlLibraries libraries{0};
    platform::OffscreenTarget target{64, 64};
    SpriteCache sprites{target.renderer(), platform_tests::PlatformDataDir() / "sprites"};
};

TEST_F(SpriteCacheTest, EachDrawnSizeIsRasterizedAtThatSizeOnce) {
    const SpriteCache::Image* small = sprites.Find("red", {40, 40, false});
    const SpriteCache::Image* large = sprites.Find("red", {90, 90, false});
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(small->width, 40);
    EXPECT_EQ(large->width, 90);
    SDL_Texture* const smallTexture = small->texture;
    for (int frame = 0; frame < 50; ++frame) {
        ASSERT_EQ(sprites.Find("red", {40, 40, false})->texture, smallTexture) << "frame " << frame;
        sprites.Find("red", {90, 90, false});
        sprites.EndFrame();
    }
    EXPECT_EQ(sprites.textureCount(), 2u);
}

TEST_F(SpriteCacheTest, TheDrawingKeepsItsShapeInsideTheAskedSize) {
    const SpriteCache::Image* image = sprites.Find("red", {80, 40, false});
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 40);
}

// A growing effect asks for a new size every frame: it is served from a few
// pictures with room to grow, never smaller than asked.
TEST_F(SpriteCacheTest, ASpriteThatKeepsGrowingGetsFewPicturesLargeEnough) {
    std::set<SDL_Texture*> textures;
    for (int size = 10; size <= 200; size += 2) {
        const SpriteCache::Image* image = sprites.Find("red", {size, size, true});
        ASSERT_NE(image, nullptr);
        EXPECT_GE(image->width, size);
        EXPECT_LE(image->width, size * 3 / 2 + 1);
        textures.insert(image->texture);
        sprites.EndFrame();
    }
    EXPECT_LE(textures.size(), 14u);
}

TEST_F(SpriteCacheTest, PicturesNotDrawnForAWhileAreFreedAndDrawnOnesKept) {
    sprites.Find("red", {40, 40, false});
    sprites.Find("white", {40, 40, false});
    for (int frame = 0; frame < 400; ++frame) {
        sprites.Find("white", {40, 40, false});
        sprites.EndFrame();
    }
    EXPECT_EQ(sprites.textureCount(), 1u);
}

// The first frame of a scene asks for mostly new pictures, and the old
// scene's are freed before they are made; a frame with a few new ones frees
// nothing.
TEST_F(SpriteCacheTest, PicturesOfTheSceneLeftAreFreedWhenTheNewOneShows) {
    sprites.Want("white", {50, 50, false});
    sprites.Prepare();
    sprites.Find("white", {50, 50, false});
    sprites.EndFrame();
    for (const char* name : {"red", "halves"}) {
        sprites.Want(name, {30, 30, false});
        sprites.Prepare();
        sprites.Find(name, {30, 30, false});
    }
    sprites.EndFrame();
    EXPECT_EQ(sprites.textureCount(), 3u);

    for (const char* name : {"red", "halves", "frame", "white"}) {
        for (const int size : {20, 70}) sprites.Want(name, {size, size, false});
    }
    sprites.Prepare();
    EXPECT_EQ(sprites.textureCount(), 8u);
}

TEST_F(SpriteCacheTest, ANewWindowScaleDropsEveryPicture) {
    sprites.SetPixelScale(1.0f);
    sprites.Find("red", {40, 40, false});
    sprites.SetPixelScale(1.0f);
    EXPECT_EQ(sprites.textureCount(), 1u);
    sprites.SetPixelScale(2.0f);
    EXPECT_EQ(sprites.textureCount(), 0u);
}

TEST_F(SpriteCacheTest, WantedPicturesAreReadyBeforeTheyAreDrawn) {
    sprites.Want("red", {40, 40, false});
    sprites.Want("halves", {60, 60, false});
    sprites.Want("red", {40, 40, false});
    sprites.Prepare();
    EXPECT_EQ(sprites.textureCount(), 2u);
    ASSERT_NE(sprites.Find("halves", {60, 60, false}), nullptr);
    EXPECT_EQ(sprites.textureCount(), 2u);
}

TEST_F(SpriteCacheTest, TellsOpaquePicturesFromSeeThroughOnes) {
    const SpriteCache::Image* red = sprites.Find("red", {64, 64, false});
    const SpriteCache::Image* frame = sprites.Find("frame", {256, 256, false});
    ASSERT_NE(red, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(red->opaque);
    EXPECT_FALSE(frame->opaque);
    // The frame's hole is left out; its opaque sides are regions of their own.
    EXPECT_GT(frame->regions.size(), 1u);
}

// A plain fade (every row one colour) keeps one texel column of its
// picture; anything else keeps every column.
TEST_F(SpriteCacheTest, APictureWithOneColourARowKeepsOneTexelColumn) {
    struct Row {
        const char* sprite;
        int textureWidth;
        bool uniformRows;
    };
    for (const Row& row :
         {Row{"bands", 1, true}, Row{"red", 1, true}, Row{"halves", 48, false}, Row{"frame", 48, false}}) {
        const SpriteCache::Image* image = sprites.Find(row.sprite, {48, 48, false});
        ASSERT_NE(image, nullptr) << row.sprite;
        int width = 0;
        int height = 0;
        SDL_QueryTexture(image->texture, nullptr, nullptr, &width, &height);
        EXPECT_EQ(width, row.textureWidth) << row.sprite;
        EXPECT_EQ(height, 48) << row.sprite;
        EXPECT_EQ(image->width, 48) << row.sprite;
        EXPECT_EQ(image->uniformRows, row.uniformRows) << row.sprite;
    }
}

}  // namespace
