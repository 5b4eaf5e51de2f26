/*
 * Renders a recipe file step by step with ClipRendering and holds the result against a ClipLibrary
 * that loads the same file in one go. A test constructs the rendering, calls Step until done, and
 * then takes the clips. Errors must carry the same text on both ways, whether the constructor
 * throws them for an unusable file or a later Step does for one bad recipe.
 */
#include "engine/audio/ClipRendering.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/data/LoadError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns "loaded" when nothing is thrown. The callers' own message stays empty in that case, so
// two loads that both wrongly succeed still compare unequal.
std::string LoadFailure(const fs::path& file) {
    try {
        ClipLibrary().LoadRecipes(file);
    } catch (const LoadError& e) {
        return e.what();
    }
    return "loaded";
}

// The music's many notes take several steps; every other clip one.
TEST(ClipRendering, RenderingALittleAStepGivesTheClipsRenderedAtOnce) {
    const fs::path sounds = fs::path(SKYQUILL_ASSETS_DIR) / "sounds.json";
    ClipLibrary atOnce;
    atOnce.LoadRecipes(sounds);
    ClipRendering stepped(sounds);
    ASSERT_EQ(stepped.total(), atOnce.clips().size());
    std::size_t steps = 0;
    while (!stepped.done()) {
        const std::size_t before = stepped.rendered();
        stepped.Step();
        ++steps;
        // A step may also finish no clip, when it renders just part of a long one, so the count
        // can stay where it was.
        ASSERT_LE(stepped.rendered(), before + 1) << "at most one clip a step";
    }
    EXPECT_GT(steps, stepped.total()) << "a long clip is rendered over several steps";
    const ClipRendering::Clips clips = stepped.TakeClips();
    ASSERT_EQ(clips.size(), atOnce.clips().size());
    for (const auto& [name, clip] : atOnce.clips()) {
        ASSERT_TRUE(clips.contains(name)) << name;
        EXPECT_EQ(clips.at(name).name, name);
        EXPECT_EQ(clips.at(name).sampleRate, clip.sampleRate) << name;
        EXPECT_EQ(clips.at(name).samples, clip.samples) << name;
    }
}

// The step that meets a bad recipe fails as loading at once does, naming the
// file and the path; what came before it is kept, and nothing after is tried.
TEST(ClipRendering, ABadRecipeFailsItsStepWithTheMessageOfALoadAtOnce) {
    testing::TempDir dir;
    const fs::path sounds = dir.path() / "sounds.json";
    std::ofstream(sounds) << R"({
        "A": {"layers": [{"wave": "sine", "duration": 0.01, "freq": 220}]},
        "B": {"layers": [{"wave": "buzz", "duration": 0.01}]},
        "C": {"layers": [{"wave": "sine", "duration": 0.01, "freq": 440}]}
    })";
    ClipRendering stepped(sounds);
    // Finishes A, whose few samples fit into one step, so the next step is the one that meets B.
    stepped.Step();
    std::string message;
    try {
        stepped.Step();
    } catch (const LoadError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, LoadFailure(sounds));
    EXPECT_NE(message.find(sounds.string() + ": /B/layers/0/wave"), std::string::npos) << message;
    // A is the one clip counted. The failed B keeps the rendering from being done, so a loop on
    // done must also handle the exception.
    EXPECT_EQ(stepped.rendered(), 1u);
    EXPECT_FALSE(stepped.done());
}

TEST(ClipRendering, AFileThatIsNoObjectOfRecipesFailsAtOnceAsALoadDoes) {
    testing::TempDir dir;
    for (const char* text : {"{\"A\": ", "[1, 2]"}) {
        const fs::path sounds = dir.path() / "sounds.json";
        std::ofstream(sounds, std::ios::trunc) << text;
        std::string message;
        try {
            // The throw has to come from the constructor, since Step is not called here.
            ClipRendering rendering(sounds);
        } catch (const LoadError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, LoadFailure(sounds)) << text;
        EXPECT_NE(message.find(sounds.string()), std::string::npos) << message;
    }
}

TEST(ClipRendering, AnEmptyFileOfRecipesIsDoneAtOnce) {
    testing::TempDir dir;
    std::ofstream(dir.path() / "sounds.json") << "{}";
    ClipRendering rendering(dir.path() / "sounds.json");
    // With no recipes there is nothing left to render, so done holds before any Step and the clips
    // can be taken at once.
    EXPECT_TRUE(rendering.done());
    EXPECT_TRUE(rendering.TakeClips().empty());
}

}  // namespace
}  // namespace engine
