/*
 * Checks how a list of sounds written in a scene file becomes the registry's sound entries, and
 * how they are written back and copied. The fixture writes two temporary files: a recipe that
 * yields one clip, loaded once per test, and a scene wrapped around the sound entry under test.
 * Entries name their clip by text, which is looked up among the loaded recipes, so the recipes
 * must be loaded before the scene. A bad entry must fail the whole load.
 */
#include "support/TestWorld.h"
#include "support/Written.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/ObjectCloner.h"
#include "engine/data/LoadError.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "game/GameTypes.h"
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace game {
namespace {

// A registry written in a scene file, with one short clip named "Click".
class SoundFieldTest : public ::testing::Test {
protected:
    SoundFieldTest() {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the next line reads it.
        std::ofstream(recipes_) << R"({"Click": {"layers": [{"wave": "sine", "duration": 0.05, "freq": 900}]}})";
        world_.engine().audio().clips().LoadRecipes(recipes_);
    }
    ~SoundFieldTest() override {
        // Removing a file that was never written is no error, so this also holds for a test that
        // loads no scene.
        std::filesystem::remove(file_);
        std::filesystem::remove(recipes_);
    }

    void LoadSound(const std::string& soundJson) {
        // The entry is pasted in as raw text without any check, which lets tests pass in malformed
        // sounds as easily as good ones.
        std::ofstream(file_) << R"({"objects": [{"name": "AudioManager", "components": [)"
                             << R"({"type": "AudioManager", "fields": {"sounds": [)" << soundJson << "]}}]}]}";
        engine::SceneLoader::Load(world_.engine().world(), file_);
    }

    // Returns null when the object or the component is absent, which the failed-load test relies
    // on.
    AudioManager* Registry() {
        engine::GameObject* object = world_.engine().world().Find("/AudioManager");
        return object ? object->GetComponent<AudioManager>() : nullptr;
    }

    testing_support::TestWorld world_{RegisterGameTypes};
    std::filesystem::path file_ = TempFile("scene");
    std::filesystem::path recipes_ = TempFile("recipes");

private:
    // The process id keeps test processes running at the same time from overwriting each other's
    // files.
    static std::filesystem::path TempFile(const std::string& what) {
        return std::filesystem::temp_directory_path() /
               ("skyquill_sound_" + what + "_" + std::to_string(getpid()) + ".json");
    }
};

TEST_F(SoundFieldTest, ReadsEveryDesignerValue) {
    LoadSound(R"({"name": "ButtonClick", "clip": "Click", "volume": 0.4, "loop": true, "playOnAwake": true})");
    ASSERT_NE(Registry(), nullptr);
    const Sound& sound = Registry()->sounds.at(0);
    EXPECT_EQ(sound.name, "ButtonClick");
    ASSERT_NE(sound.clip, nullptr);
    // The text in the file has been resolved to the clip made from the recipe, not merely stored.
    EXPECT_EQ(sound.clip->name, "Click");
    EXPECT_FLOAT_EQ(sound.volume, 0.4f);
    EXPECT_TRUE(sound.loop);
    EXPECT_TRUE(sound.playOnAwake);
}

TEST_F(SoundFieldTest, AnEntryPrintsEveryDesignerValue) {
    LoadSound(R"({"name": "ButtonClick", "clip": "Click", "volume": 0.5, "loop": true})");
    ASSERT_NE(Registry(), nullptr);
    // 0.5 is exact as a float and prints cleanly, whereas 0.4 would show its rounding once widened
    // to a double. The flag left out of the entry is printed as false, and the JSON library sorts
    // the keys by name.
    EXPECT_EQ(testing_support::Written(Registry()->sounds.at(0)).dump(),
              R"({"clip":"Click","loop":true,"name":"ButtonClick","playOnAwake":false,"volume":0.5})");
}

TEST_F(SoundFieldTest, AnEntryWithoutAClipIsSilent) {
    LoadSound(R"({"name": "Quiet"})");
    ASSERT_NE(Registry(), nullptr);
    EXPECT_EQ(Registry()->sounds.at(0).clip, nullptr);
    // The entry still has a channel, so the request finds it and must cope with a channel that has
    // no clip.
    Registry()->PlaySound("Quiet");
    EXPECT_FALSE(Registry()->sounds.at(0).aSource->IsPlaying());
}

// The message is a fragment that the error text must contain, not the whole of it.
struct BadSound {
    const char* json;
    const char* message;
};

class BadSoundTest : public SoundFieldTest, public ::testing::WithParamInterface<BadSound> {};

TEST_P(BadSoundTest, FailsTheLoadNamingTheFieldAndNothingStays) {
    try {
        LoadSound(GetParam().json);
        // Reached only if the bad entry was accepted. It fails the test and returns at once.
        FAIL() << "loaded";
    } catch (const engine::LoadError& e) {
        // The error must lead the designer to the place: the field, then the entry's index in the
        // list, here 0.
        EXPECT_NE(std::string(e.what()).find("fields/sounds: [0]: "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // A half-loaded registry must not stay in the world after the error.
    EXPECT_EQ(Registry(), nullptr);
}

// The rows cover an entry that is not an object, a clip name with no recipe, a wrong type for a
// text and for a number, and a misspelt field, which is refused rather than ignored.
INSTANTIATE_TEST_SUITE_P(
    Entries, BadSoundTest,
    ::testing::Values(BadSound{R"("ButtonClick")", "expected a sound"},
                      BadSound{R"({"name": "A", "clip": "NoSuchSound"})", "no sound named NoSuchSound"},
                      BadSound{R"({"name": 3})", "name: expected a text"},
                      BadSound{R"({"name": "A", "volume": "loud"})", "volume: expected a number"},
                      BadSound{R"({"name": "A", "looping": true})", "unknown sound field looping"}));

TEST_F(SoundFieldTest, ACopiedRegistryHasNoChannelsOfItsOwnYet) {
    LoadSound(R"({"name": "ButtonClick", "clip": "Click"})");
    ASSERT_NE(Registry(), nullptr);
    // The original must have its channel, or an empty one in the copy would prove nothing.
    ASSERT_TRUE(Registry()->sounds.at(0).aSource);
    // The copy shares the clip pointer but must not carry over the channel link. Otherwise it
    // would play through the original's source.
    engine::GameObject& copy = engine::ObjectCloner::Clone(world_.engine().world(), Registry()->gameObject(), nullptr);
    const Sound& copied = copy.GetComponent<AudioManager>()->sounds.at(0);
    EXPECT_EQ(copied.name, "ButtonClick");
    EXPECT_EQ(copied.clip, Registry()->sounds.at(0).clip);
    EXPECT_FALSE(copied.aSource);
}

}  // namespace
}  // namespace game
