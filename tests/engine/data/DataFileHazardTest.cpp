/*
 * Puts unreadable or hostile things where a data file is expected and checks that each loader
 * refuses them with a LoadError. One table holds the hazards, and one helper places each in turn
 * at a path, calls the reader and looks for the file name and the reason in the message. Scenes,
 * includes, prefabs, settings and sound recipes go through the same table, so a row added there
 * tests them all.
 */
#include "support/TempDir.h"
#include "support/TestWorld.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/data/LoadError.h"
#include "engine/services/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

using ::testing::HasSubstr;
using testing_support::TestWorld;

namespace {

namespace fs = std::filesystem;
using engine::testing::WriteFile;

// What may sit where a data file should be.
struct Hazard {
    const char* what;
    // Creates the hazard at the given path, which must be free when this is called.
    std::function<void(const fs::path&)> make;
    // A part of the message, not all of it, so the wording around it may change.
    const char* expectedMessage;
};

// Repeats the opening and closing text around the inner one: depth 2 with "[", "" and "]" gives
// "[[]]".
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Opening a FIFO that has no writer blocks and /dev/zero has no end, so a loader that simply read
// them would hang instead of failing. The oversized file is valid JSON, "{}" and 9 MiB of spaces,
// so only its size can be at fault. 1e400 is past the largest double, about 1.8e308, and its path
// ends in 1 because it is the second array element.
const Hazard kHazards[] = {
    {"fifo", [](const fs::path& file) { ::mkfifo(file.c_str(), 0644); }, "is a FIFO, not a regular file"},
    {"folder", [](const fs::path& file) { fs::create_directory(file); }, "is a folder, not a regular file"},
    {"device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "character device"},
    {"oversized", [](const fs::path& file) { WriteFile(file, "{}" + std::string(9 << 20, ' ')); }, "larger than"},
    {"number beyond double range", [](const fs::path& file) { WriteFile(file, R"({"a": {"b": [1, 1e400]}})"); },
     "/a/b/1: a number beyond the range"},
    {"nested arrays", [](const fs::path& file) { WriteFile(file, "{\"a\": " + Nested(100000, "[", "", "]") + "}"); },
     "nested deeper than"},
    {"nested objects", [](const fs::path& file) { WriteFile(file, Nested(20000, "{\"a\": ", "1", "}")); },
     "nested deeper than"},
};

class DataFileHazardTest : public ::testing::Test {
protected:
    // Each hazard at `file`, with what `read` throws for it.
    void ExpectEachRefused(const fs::path& file, const std::function<void()>& read) {
        for (const Hazard& hazard : kHazards) {
            // Clears the previous hazard, whether file, folder or link. A symlink is removed
            // itself; its target stays.
            fs::remove_all(file);
            hazard.make(file);
            try {
                read();
                // Does not stop the loop, so one run shows each hazard that got through. An
                // exception of another type would escape and fail the test.
                ADD_FAILURE() << hazard.what << ": no error";
            } catch (const engine::LoadError& e) {
                EXPECT_THAT(e.what(), HasSubstr(file.string())) << hazard.what;
                EXPECT_THAT(e.what(), HasSubstr(hazard.expectedMessage)) << hazard.what;
            }
        }
    }

    engine::testing::TempDir temp;
    // Taken from temp, which must therefore be declared first.
    fs::path dir = temp.path();
};

TEST_F(DataFileHazardTest, SceneFilesIncludedFilesAndPrefabsRefuseEachHazardByName) {
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    TestWorld world({}, dir);
    ExpectEachRefused(dir / "scenes" / "3.json", [&] { world.engine().LoadSceneNow(3); });

    WriteFile(dir / "scenes" / "4.json", R"({"objects": [{"name": "A"}, {"include": "part.json"}]})");
    // Scene 4 itself is sound; the error must name the included file, not the scene that asked for
    // it.
    ExpectEachRefused(dir / "scenes" / "part.json", [&] { world.engine().LoadSceneNow(4); });

    WriteFile(dir / "scenes" / "5.json", R"({"objects": [{"prefab": "Thing"}]})");
    ExpectEachRefused(dir / "prefabs" / "Thing.json", [&] { world.engine().LoadSceneNow(5); });
}

TEST_F(DataFileHazardTest, SettingsFilesRefuseEachHazardByName) {
    // The base holds the same a.b array that the out-of-range row writes to the user file, so that
    // row differs from it only in its values.
    WriteFile(dir / "base.json", R"({"a": {"b": [0, 0]}})");
    ExpectEachRefused(dir / "base.json.user",
                      [&] { engine::Settings::Load(dir / "base.json", dir / "base.json.user"); });
    ExpectEachRefused(dir / "settings.json", [&] { engine::Settings::Load(dir / "settings.json"); });
}

TEST_F(DataFileHazardTest, SoundRecipeFilesRefuseEachHazardByName) {
    // One library takes all the attempts, so a refused file must not keep it from reading the
    // next.
    engine::ClipLibrary library;
    ExpectEachRefused(dir / "sounds.json", [&] { library.LoadRecipes(dir / "sounds.json"); });
}

// 20,000 nested children crashed the loader's recursion.
TEST_F(DataFileHazardTest, DeeplyNestedChildrenAreRefusedWithTheirPath) {
    fs::create_directories(dir / "scenes");
    TestWorld world({}, dir);
    WriteFile(dir / "scenes" / "3.json", "{\"objects\": [" + Nested(20000, "{\"children\": [", "{}", "]}") + "]}");
    try {
        world.engine().LoadSceneNow(3);
        FAIL() << "no error";
    } catch (const engine::LoadError& e) {
        // The path is checked only at its start, since it grows with each level down to the limit.
        EXPECT_THAT(e.what(), HasSubstr("/objects/0/children/0/children/0/"));
        EXPECT_THAT(e.what(), HasSubstr("nested deeper than 64 levels"));
    }
    // Templates may stay in the world; an object of the refused scene may not.
    for (const auto& object : world.engine().world().objects()) {
        EXPECT_TRUE(object->isTemplate()) << "left behind: " << object->path();
    }
}

}  // namespace
