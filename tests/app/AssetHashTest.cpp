/*
 * Pins down which changes to an assets folder give it another hash, and how a hash is written as
 * text. The folder cases write small trees under a temporary folder, hash them with AssetHash::Of
 * and compare the numbers. Changes to the JSON files or their paths must alter the hash, while
 * changes to a picture or a note must not.
 */
#include "app/AssetHash.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>

namespace app {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first and replaces an existing file whole. The temporary stream closes
// at the end of its statement, so the bytes are written out before a hash is taken.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A small assets folder: a scene, a prefab in a subfolder, a picture and a note.
void MakeAssets(const fs::path& root) {
    Write(root / "settings.json", R"({"physics": {}})");
    Write(root / "scenes" / "1.json", R"({"objects": []})");
    Write(root / "prefabs" / "level" / "bird.json", R"({"speed": 2})");
    Write(root / "sprites" / "bird.svg", "<svg/>");
    Write(root / "README.md", "notes");
}

struct Change {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool changesPlay;
};

TEST(AssetHash, ChangesWithWhatPlaysAndOnlyWithIt) {
    engine::testing::TempDir dir;
    MakeAssets(dir / "base");
    const uint64_t base = AssetHash::Of(dir / "base");
    const Change changes[] = {
        {"a byte of a prefab",
         [](const fs::path& r) { Write(r / "prefabs" / "level" / "bird.json", R"({"speed": 3})"); }, true},
        {"a new scene", [](const fs::path& r) { Write(r / "scenes" / "2.json", "{}"); }, true},
        {"a renamed prefab",
         [](const fs::path& r) {
             // The bytes stay as they were, so this row fails if the hash takes in contents
             // without paths.
             fs::rename(r / "prefabs" / "level" / "bird.json", r / "prefabs" / "level" / "b.json");
         },
         true},
        {"a moved file", [](const fs::path& r) { fs::rename(r / "settings.json", r / "scenes" / "settings.json"); },
         true},
        {"bytes moved from one file to the next",
         [](const fs::path& r) {
             Write(r / "scenes" / "1.json", R"({"objects": [])");
             Write(r / "settings.json", R"(]{"physics": {}})");
         },
         true},
        {"a picture", [](const fs::path& r) { Write(r / "sprites" / "bird.svg", "<svg width='2'/>"); }, false},
        {"a note", [](const fs::path& r) { Write(r / "README.md", "other notes"); }, false},
    };
    for (const Change& change : changes) {
        // A row changes its own fresh copy, so changes do not add up. The copy is not in the
        // base's folder, so rows expecting an equal hash also show that the root's path is left
        // out.
        const fs::path changed = dir / change.name;
        MakeAssets(changed);
        change.make(changed);
        EXPECT_EQ(AssetHash::Of(changed) != base, change.changesPlay) << change.name;
    }
}

// The folder's listing order is the file system's; the hash takes the paths' order.
TEST(AssetHash, IsTheSameForTheSameFilesWrittenInAnotherOrder) {
    engine::testing::TempDir dir;
    MakeAssets(dir / "first");
    // The five files of MakeAssets, written in exactly the reverse order.
    Write(dir / "second" / "README.md", "notes");
    Write(dir / "second" / "sprites" / "bird.svg", "<svg/>");
    Write(dir / "second" / "prefabs" / "level" / "bird.json", R"({"speed": 2})");
    Write(dir / "second" / "scenes" / "1.json", R"({"objects": []})");
    Write(dir / "second" / "settings.json", R"({"physics": {}})");
    EXPECT_EQ(AssetHash::Of(dir / "first"), AssetHash::Of(dir / "second"));
}

TEST(AssetHash, AFolderThatIsNotThereIsAnError) {
    engine::testing::TempDir dir;
    EXPECT_THROW(AssetHash::Of(dir / "missing"), std::runtime_error);
}

TEST(AssetHash, TextIsSixteenHexDigits) {
    EXPECT_EQ(AssetHash::Text(0x0123456789abcdefull), "0123456789abcdef");
    // A small number keeps its leading zeros: 0x2a is two digits after fourteen zeros.
    EXPECT_EQ(AssetHash::Text(0x2a), "000000000000002a");
}

}  // namespace
}  // namespace app
