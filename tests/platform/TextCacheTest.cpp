/*
 * Runs TextCache against a real SDL renderer that draws offscreen. Find returns the picture for a
 * text and style, rendering it when the cache does not hold it, and EndFrame closes a frame so
 * that pictures no longer asked for can be dropped; the tests therefore call Find before EndFrame,
 * as a drawing loop would. The later tests cover a font that cannot be loaded and the choice
 * between a main and a fallback font.
 */
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/TextCache.h"

#include <gtest/gtest.h>

using platform::TextCache;

namespace {

class TextCacheTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a machine without a font gives
    // this one message.
    void SetUp() override { ASSERT_TRUE(texts.hasFont()) << "fontconfig found no sans font"; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) texts.EndFrame();
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so the cached textures go before their renderer, and the renderer before the
    // libraries.
    platform::SdlLibraries libraries{0};
    platform::OffscreenTarget target{64, 64};
    TextCache texts{target.renderer(), platform::FontLocator::FindSansFont()};
    // Text size, alignment and wrap width; a width of 0 leaves the text on one line.
    const TextCache::Style style{32, TextCache::Align::Center, 0};
};

TEST_F(TextCacheTest, UnchangedTextIsRenderedOnce) {
    const TextCache::Rendered* first = texts.Find("Score 12", style);
    ASSERT_NE(first, nullptr);
    const SDL_Texture* texture = first->texture.get();
    for (int frame = 0; frame < 300; ++frame) {
        const TextCache::Rendered* again = texts.Find("Score 12", style);
        ASSERT_EQ(again->texture.get(), texture) << "frame " << frame;
        texts.EndFrame();
    }
    EXPECT_EQ(texts.size(), 1u);
}

TEST_F(TextCacheTest, EachStyleIsItsOwnPicture) {
    const TextCache::Rendered* small = texts.Find("12", style);
    const TextCache::Rendered* large = texts.Find("12", {64, TextCache::Align::Center, 0});
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // The first result is used again after a second Find, so adding an entry must not move or free
    // earlier ones.
    EXPECT_NE(small->texture.get(), large->texture.get());
    EXPECT_GT(large->height, small->height);
    EXPECT_EQ(texts.size(), 2u);
}

TEST_F(TextCacheTest, LongLinesWrapAtTheWrapWidth) {
    const char* text = "one two three four five six seven";
    const TextCache::Rendered* single = texts.Find(text, style);
    const TextCache::Rendered* wrapped = texts.Find(text, {32, TextCache::Align::Center, 200});
    ASSERT_NE(single, nullptr);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->width, 200);
    // Twice the height of the single line shows that the text really broke, which the width alone
    // would not.
    EXPECT_GE(wrapped->height, 2 * single->height);
}

TEST_F(TextCacheTest, TextsNoLongerDrawnAreFreedAndDrawnOnesKept) {
    texts.Find("3", style);
    // "3" is asked for in the first frame only, "kept" in all 400, so the count must fall from two
    // to one. The test does not fix the frame in which that happens.
    for (int frame = 0; frame < 400; ++frame) {
        ASSERT_NE(texts.Find("kept", style), nullptr);
        texts.EndFrame();
    }
    EXPECT_EQ(texts.size(), 1u);
}

TEST_F(TextCacheTest, NothingToDrawGivesNull) {
    EXPECT_EQ(texts.Find("", style), nullptr);
    EXPECT_EQ(texts.Find("x", {0, TextCache::Align::Left, 0}), nullptr);
}

// Stands outside the fixture, whose SetUp insists on a font.
TEST(TextCacheWithoutFont, DrawsNoTextAndSaysSo) {
    platform::SdlLibraries libraries{0};
    platform::OffscreenTarget target{16, 16};
    // Capturing must start before the cache is built, because the constructor is what reports the
    // missing font.
    testing::internal::CaptureStderr();
    TextCache texts(target.renderer(), "/no/such/font.ttf");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(texts.hasFont());
    EXPECT_EQ(texts.Find("hello", {20, TextCache::Align::Left, 0}), nullptr);
    EXPECT_NE(report.find("/no/such/font.ttf"), std::string::npos) << report;
}

}  // namespace

// A text the game's font has a glyph for every character of is drawn in it;
// one with a character it lacks (the full block) is drawn whole in the
// fallback font, as the browser falls back too.
TEST(TextCacheFallback, ATextWithAMissingGlyphIsDrawnInTheFallbackFont) {
    const auto game = platform::FontLocator::FindGameFont();
    const auto sans = platform::FontLocator::FindSansFont();
    // With one font for both roles the fallback could not be told from the main font.
    if (game == sans) GTEST_SKIP() << "the game's font is not installed (make deps)";
    platform::SdlLibraries libraries{0};
    platform::OffscreenTarget target{64, 64};
    TextCache withFallback{target.renderer(), game, sans};
    TextCache gameOnly{target.renderer(), game};
    TextCache sansOnly{target.renderer(), sans};
    const TextCache::Style style{48, TextCache::Align::Left, 0};
    const struct {
        const char* text;
        // The cache whose result must match in width and height; pixels are not compared.
        TextCache* drawnAs;
    } cases[] = {{"Skyquill 250", &gameOnly}, {"\u2588\u2588", &sansOnly}, {"Score \u2588", &sansOnly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextCache::Rendered* drawn = withFallback.Find(c.text, style);
        const TextCache::Rendered* expected = c.drawnAs->Find(c.text, style);
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(drawn->width, expected->width);
        EXPECT_EQ(drawn->height, expected->height);
    }
    // If both fonts gave this text the same width, the size checks above could pass with the wrong
    // font.
    EXPECT_NE(gameOnly.Find("Skyquill 250", style)->width, sansOnly.Find("Skyquill 250", style)->width)
        << "the two fonts must tell apart";
}
