/*
 * Checks the cache that turns SVG files into textures at the sizes they are drawn. A picture is
 * asked for with Find, or announced with Want and made by Prepare, while EndFrame moves on the
 * count by which unused pictures age. The first tests cover sizes, reuse and freeing. The
 * parameterised ones put something unusable where a sprite should be and expect no picture and a
 * single message. The last check that the bounds on SVG content let the game's own drawings
 * through.
 */
#include "SoftwareScene.h"

#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SvgPrecheck.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

using platform::SpriteCache;

namespace {

class SpriteCacheTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) sprites.EndFrame();
    }

    // The order of these members matters: they are destroyed in reverse, so the textures go before
    // their renderer, and the renderer before the SDL libraries.
    platform::SdlLibraries libraries{0};
    platform::OffscreenTarget target{64, 64};
    SpriteCache sprites{target.renderer(), platform_tests::PlatformDataDir() / "sprites"};
};

TEST_F(SpriteCacheTest, EachDrawnSizeIsRasterizedAtThatSizeOnce) {
    // The last value of the request is false for a size to be met as it is, and true for one that
    // may be served by a larger picture. The first result is still read after the second Find, so
    // adding a picture must not move an existing entry.
    const SpriteCache::Image* small = sprites.Find("red", {40, 40, false});
    const SpriteCache::Image* large = sprites.Find("red", {90, 90, false});
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(small->width, 40);
    EXPECT_EQ(large->width, 90);
    // The same texture pointer in later frames shows that the picture was reused and not
    // rasterized again.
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
    // The red drawing is square, so the smaller side of 80 by 40 decides and the result is 40 by
    // 40.
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 40);
}

// A growing effect asks for a new size every frame: it is served from a few
// pictures with room to grow, never smaller than asked.
TEST_F(SpriteCacheTest, ASpriteThatKeepsGrowingGetsFewPicturesLargeEnough) {
    std::set<SDL_Texture*> textures;
    // Asks for 96 sizes. The upper bound lets a request for 10 be served by at most 16 pixels and
    // one for 200 by at most 301, so a single huge picture for all of them would fail.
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
    // Red was last used before this loop, while white is found again in each frame. The test does
    // not fix the age limit, only that 400 frames are past it.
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
    // Prepare runs once for each name, with one new picture at a time. White is not drawn in this
    // frame but stays, which makes the three counted below.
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
    // Four names at two sizes are eight new pictures. The three held so far, white at 50 and red
    // and halves at 30, must go, or the count would be eleven.
    sprites.Prepare();
    EXPECT_EQ(sprites.textureCount(), 8u);
}

TEST_F(SpriteCacheTest, ANewWindowScaleDropsEveryPicture) {
    sprites.SetPixelScale(1.0f);
    sprites.Find("red", {40, 40, false});
    // Setting the same scale again must keep the pictures; only a change drops them.
    sprites.SetPixelScale(1.0f);
    EXPECT_EQ(sprites.textureCount(), 1u);
    sprites.SetPixelScale(2.0f);
    EXPECT_EQ(sprites.textureCount(), 0u);
}

TEST_F(SpriteCacheTest, WantedPicturesAreReadyBeforeTheyAreDrawn) {
    sprites.Want("red", {40, 40, false});
    sprites.Want("halves", {60, 60, false});
    // A repeated request for the same name and size counts once, so three calls give two pictures.
    sprites.Want("red", {40, 40, false});
    sprites.Prepare();
    EXPECT_EQ(sprites.textureCount(), 2u);
    ASSERT_NE(sprites.Find("halves", {60, 60, false}), nullptr);
    // The count is unchanged, so Find used the picture that Prepare had made.
    EXPECT_EQ(sprites.textureCount(), 2u);
}

TEST_F(SpriteCacheTest, TellsOpaquePicturesFromSeeThroughOnes) {
    const SpriteCache::Image* red = sprites.Find("red", {64, 64, false});
    // The frame's sides are a quarter of its size, so at 256 pixels they are 64 wide around a hole
    // of 128.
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
        // Asks SDL for the texture's real size, which can differ from the picture's: red is stored
        // 1 wide and 48 high, yet its image still reports a width of 48. Code that copies from the
        // texture must not take its source width from the image without looking at uniformRows.
        SDL_QueryTexture(image->texture, nullptr, nullptr, &width, &height);
        EXPECT_EQ(width, row.textureWidth) << row.sprite;
        EXPECT_EQ(height, 48) << row.sprite;
        EXPECT_EQ(image->width, 48) << row.sprite;
        EXPECT_EQ(image->uniformRows, row.uniformRows) << row.sprite;
    }
}

// The size text goes into the opening tag as it stands, so a case can leave the size out, use a
// viewBox or slip in a bad byte.
std::string Svg(const std::string& size, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

std::string Repeated(const std::string& item, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += item;
    return text;
}

// One unusable file. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. The make function puts something at the given path, or nothing
// at all, and says is the start of the reason expected on stderr.
struct UnusableSprite {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* says;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it, the raw bytes
// of the struct would be shown.
void PrintTo(const UnusableSprite& c, std::ostream* out) { *out << c.name; }

// The temporary stream closes at the end of the statement, so the file is complete before a cache
// opens it. Text is written by its length, so a NUL byte inside it is kept.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// A usable size, so that a case about something else does not fail over its dimensions.
const std::string kSize = R"(width="64" height="64")";

class UnusableSpriteTest : public ::testing::TestWithParam<UnusableSprite> {
protected:
    platform::SdlLibraries libraries{0};
    platform::OffscreenTarget target{64, 64};
    engine::testing::TempDir dir;
};

// Whatever sits where a sprite's file should be, the game goes on: the
// sprite is the grey box, named once on stderr with what is wrong, and
// nothing waits, swamps memory or keeps a frame busy.
TEST_P(UnusableSpriteTest, IsAMissingSpriteNamedOnce) {
    // The bad file is in place before the cache is made, which is why the cache is a local here
    // and not a member of the fixture.
    GetParam().make(dir / "odd.svg");
    SpriteCache sprites{target.renderer(), dir.path()};
    ::testing::internal::CaptureStderr();
    // Makes six requests at two sizes, through both Find and Want. The failure has to be
    // remembered for the name, since remembering it for a size would report the sprite twice.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(sprites.Find("odd", {64, 64, false}), nullptr);
        sprites.Want("odd", {32, 32, false});
        sprites.Prepare();
        sprites.EndFrame();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The reason must follow the path directly, as in "odd.svg: is a FIFO", but more text may come
    // after it.
    EXPECT_NE(said.find("sprite 'odd' has no picture (" + (dir / "odd.svg").string() + ": " + GetParam().says),
              std::string::npos)
        << said;
    // The first and last match being the same means one mention. With no mention both would be
    // npos and also equal, so this relies on the check above.
    EXPECT_EQ(said.find("sprite 'odd'"), said.rfind("sprite 'odd'")) << "named once: " << said;
}

// The cases on limits go just past them: 1048577 blanks against 1048576 bytes, and 4001 paths
// against 4000 elements. The last argument takes the test names from the cases, so a failure shows
// which file caused it.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSpriteTest,
    ::testing::Values(
        UnusableSprite{"missing", [](const std::filesystem::path&) {}, "cannot open the file: it does not exist"},
        UnusableSprite{"fifo", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                       "is a FIFO"},
        UnusableSprite{"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                       "is a folder"},
        UnusableSprite{"linkToDevZero",
                       [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
                       "is a character device"},
        UnusableSprite{"tooLarge",
                       [](const std::filesystem::path& f) { WriteText(f, Svg(kSize, Repeated(" ", (1 << 20) + 1))); },
                       "is larger than 1048576 bytes"},
        UnusableSprite{
            "tooManyElements",
            [](const std::filesystem::path& f) { WriteText(f, Svg(kSize, Repeated(R"(<path d="M0 0h1"/>)", 4001))); },
            "has more than 4000 elements"},
        UnusableSprite{"tooManyPoints",
                       [](const std::filesystem::path& f) {
                           // The path alone holds 100004 numbers: two after M and two in each of
                           // the 50001 line steps.
                           WriteText(f, Svg(kSize, R"(<path d="M0 0)" + Repeated(" l1 1", 50001) + R"("/>)"));
                       },
                       "has more than 100000 numbers"},
        UnusableSprite{"empty", [](const std::filesystem::path& f) { WriteText(f, ""); }, "holds no <svg>"},
        UnusableSprite{"svgTagCutShort",
                       [](const std::filesystem::path& f) { WriteText(f, R"(<svg width="1" height=)"); },
                       "its elements are not closed in order"},
        UnusableSprite{"gradientLeftOpen",
                       [](const std::filesystem::path& f) {
                           // The closing tag is cut short, so the gradient stays open. It also has
                           // just one stop, but the broken nesting is the fault that must be
                           // reported.
                           WriteText(f, Svg(kSize, R"(<defs><linearGradient id="g"><stop offset="0"/></lin </defs>)"));
                       },
                       "its elements are not closed in order"},
        UnusableSprite{
            "quoteLeftOpen",
            [](const std::filesystem::path& f) { WriteText(f, Svg(kSize, R"(<rect width="1" height="1 ></rect>)")); },
            "its elements are not closed in order"},
        UnusableSprite{
            "attributeWithoutItsForm",
            [](const std::filesystem::path& f) { WriteText(f, Svg(kSize, R"(<rect width="1" height="6"4/>)")); },
            "an attribute of <rect> is not written name=\"value\""},
        UnusableSprite{"elementItDoesNotDraw",
                       [](const std::filesystem::path& f) { WriteText(f, Svg(kSize, R"(<blink width="1"/>)")); },
                       "holds an element it does not draw, <blink>"},
        UnusableSprite{"gradientWithOneStop",
                       [](const std::filesystem::path& f) {
                           // Properly closed this time, so the single stop is what is left to
                           // report.
                           WriteText(f, Svg(kSize, R"(<defs><linearGradient id="g"><stop offset="0"/></linearGradient></defs>)"));
                       },
                       "a gradient has fewer than two stops"},
        UnusableSprite{"commentLeftOpen",
                       [](const std::filesystem::path& f) { WriteText(f, Svg(kSize, R"(<!-- fill="#fff" >)")); },
                       "a comment is not closed"},
        UnusableSprite{"notUtf8",
                       [](const std::filesystem::path& f) {
                           // Neither byte can occur in UTF-8. They sit inside a comment, so the
                           // check has to cover text that draws nothing as well.
                           WriteText(f, Svg(kSize, "<!-- \xff\xc0 --><rect width=\"1\" height=\"1\"/>"));
                       },
                       "holds bytes that are not UTF-8"},
        UnusableSprite{"controlCharacter",
                       [](const std::filesystem::path& f) {
                           // The control byte needs an ordinary literal, since a raw string would
                           // keep the escape as plain characters. It lands inside the opening svg
                           // tag, right after the size.
                           WriteText(f, Svg(R"(width="64" height="64")"
                                            "\x1d",
                                            "<rect width=\"1\" height=\"1\"/>"));
                       },
                       "holds a control character"},
        UnusableSprite{"nulByte",
                       [](const std::filesystem::path& f) {
                           // The length is given because a string built from the bare literal
                           // would end at the NUL. The element has 28 characters, and the NUL is
                           // the 29th.
                           WriteText(f, Svg(kSize, std::string("<rect width=\"1\" height=\"1\"/>\0", 29)));
                       },
                       "holds a control character"},
        UnusableSprite{"noPixelSize",
                       [](const std::filesystem::path& f) { WriteText(f, Svg("", R"(<rect width="1" height="1"/>)")); },
                       "its pixel size"},
        UnusableSprite{"zeroWidth",
                       [](const std::filesystem::path&
                              f) { WriteText(f, Svg(R"(width="0" height="64")", R"(<rect width="1" height="1"/>)")); },
                       "its pixel size"},
        UnusableSprite{
            "hugeHeight",
            [](const std::filesystem::path&
                   f) { WriteText(f, Svg(R"(width="64" height="1e9")", R"(<rect width="1" height="1"/>)")); },
            "its pixel size"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SpriteBounds, EveryGameSpritePassesThem) {
    int sprites = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(SKYQUILL_ASSETS_DIR) / "sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++sprites;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string svg{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(platform::SvgPrecheck::Problem(svg), "") << entry.path();
    }
    // Without this, an empty sprite folder would pass with nothing checked.
    EXPECT_GT(sprites, 0) << "no sprite found";
}

// The bounds leave the game's kind of picture alone, sized by its own width
// and height or by its viewBox.
TEST(SpriteBounds, APictureWithinThemIsDrawn) {
    platform::SdlLibraries libraries{0};
    platform::OffscreenTarget target{64, 64};
    engine::testing::TempDir dir;
    const std::string square = R"(<rect x="0" y="0" width="64" height="64" fill="#ff0000"/>)";
    // The paths, the square and the svg element make 3992 elements, close to the limit of 4000 but
    // within it.
    WriteText(dir / "sized.svg", Svg(kSize, square + Repeated(R"(<path d="M0 0h1"/>)", 3990)));
    WriteText(dir / "boxed.svg", Svg(R"(viewBox="0 0 64 64")", square));
    // A px unit and single quotes are both accepted forms of an attribute.
    WriteText(dir / "pixels.svg", Svg(R"(width="64px" height='64px')", square));
    SpriteCache sprites{target.renderer(), dir.path()};
    for (const char* name : {"sized", "boxed", "pixels"}) {
        const SpriteCache::Image* image = sprites.Find(name, {32, 32, false});
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->width, 32) << name;
    }
}

}  // namespace
