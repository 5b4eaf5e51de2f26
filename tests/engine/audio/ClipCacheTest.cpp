/*
 * Tests the cache that keeps rendered clips on disk under the text of their recipes. Most tests
 * write two small hand-made clips, do something to the file or its folder, and read again. The
 * read gives either exactly what was written or nothing, and nothing is the answer to each kind of
 * bad file tried. The last test puts ClipLibrary in front, which takes a good render from the
 * cache and renders and stores again when the file is damaged.
 */
#include "engine/audio/ClipCache.h"

#include "engine/audio/ClipLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each call builds equal clips, so a test can write one set and compare with another. One clip is
// positive and one negative, which shows a lost sign, and the differing last sample shows an end
// that was lost or shifted.
ClipCache::Clips TwoClips() {
    ClipCache::Clips clips;
    for (const auto& [name, value] : {std::pair{"Low", int16_t{8192}}, std::pair{"High", int16_t{-16384}}}) {
        AudioClip clip;
        clip.name = name;
        clip.samples.assign(441, value);
        clip.samples.back() = 4096;
        clips.emplace(name, std::move(clip));
    }
    return clips;
}

// Equal sizes and every name of a found in b together mean the same set of names. The ASSERT on
// the name also guards the at() calls below it, which would throw.
void ExpectSameClips(const ClipCache::Clips& a, const ClipCache::Clips& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, clip] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_EQ(b.at(name).name, clip.name);
        EXPECT_EQ(b.at(name).sampleRate, clip.sampleRate);
        EXPECT_EQ(b.at(name).samples, clip.samples) << name;
    }
}

// Finds the cache file without knowing how it is named. It returns the last entry listed, so the
// folder must hold just one; an empty folder gives an empty path.
fs::path OnlyFileIn(const fs::path& folder) {
    fs::path found;
    for (const auto& entry : fs::directory_iterator(folder)) found = entry.path();
    return found;
}

class ClipCacheTest : public ::testing::Test {
protected:
    // Declared before cache_, whose initialiser uses its path. The "cache" folder itself is not
    // made here, so the first Write has to create it.
    testing::TempDir dir_;
    ClipCache cache_{dir_.path() / "cache"};
};

TEST_F(ClipCacheTest, ReadsBackExactlyWhatWasWrittenForTheSameRecipes) {
    cache_.Write("recipes", TwoClips());
    const auto read = cache_.Read("recipes");
    ASSERT_TRUE(read);
    ExpectSameClips(TwoClips(), *read);
    EXPECT_FALSE(cache_.Read("other recipes")) << "another text is another key";
}

// A damaged or foreign file must never become sounds.
TEST_F(ClipCacheTest, ADamagedFileReadsAsMissing) {
    const std::vector<std::pair<const char*, void (*)(const fs::path&)>> damages = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 7); }},
        {"extra bytes", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "tail"; }},
        {"not ours", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "{\"json\": true}"; }},
        {"empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
    };
    for (const auto& [what, damage] : damages) {
        // Written again in every round, so each damage is done to a whole file and not to the
        // leftovers of the one before.
        cache_.Write("recipes", TwoClips());
        damage(OnlyFileIn(dir_.path() / "cache"));
        EXPECT_FALSE(cache_.Read("recipes")) << what;
    }
}

// What sits where the cache file should be comes from outside the game: only
// a regular file of its own shape is read, and nothing waits or swamps memory.
TEST_F(ClipCacheTest, OnlyARegularFileOfBoundedSizeIsRead) {
    // Opening a FIFO for reading can wait forever for a writer, and /dev/zero never ends. The
    // large file is 64 MiB and one byte, grown from a real render so that its beginning is still
    // right.
    const std::vector<std::pair<const char*, void (*)(const fs::path&)>> replacements = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0) << std::strerror(errno); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a file too large", [](const fs::path& f) { fs::resize_file(f, (std::uintmax_t{64} << 20) + 1); }},
    };
    for (const auto& [what, replace] : replacements) {
        cache_.Write("recipes", TwoClips());
        const fs::path file = OnlyFileIn(dir_.path() / "cache");
        // resize_file needs the file to be there, while the other three need its path to be free.
        if (std::string(what) != "a file too large") fs::remove(file);
        replace(file);
        EXPECT_FALSE(cache_.Read("recipes")) << what;
        // remove_all because the replacement may be a folder; the path has to be clear before the
        // next round writes.
        fs::remove_all(file);
    }
}

TEST_F(ClipCacheTest, WritingLeavesNoTemporaryFileAndAnEmptyFolderKeepsNothing) {
    cache_.Write("recipes", TwoClips());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_.path() / "cache")) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
    }
    EXPECT_EQ(files, 1);
    // An empty path switches the cache off: Write has no effect and Read finds nothing, both
    // without an exception.
    const ClipCache none{fs::path{}};
    none.Write("recipes", TwoClips());
    EXPECT_FALSE(none.Read("recipes"));
}

// A new version's recipes must never play an older render, and the old one
// must not stay behind taking room; files that are not renders stay.
TEST_F(ClipCacheTest, ANewRenderReplacesTheRenderOfOtherRecipes) {
    cache_.Write("old recipes", TwoClips());
    std::ofstream(dir_.path() / "cache" / "notes.txt") << "not a render";
    cache_.Write("new recipes", TwoClips());
    EXPECT_TRUE(cache_.Read("new recipes"));
    EXPECT_FALSE(cache_.Read("old recipes"));
    int renders = 0;
    for (const auto& entry : fs::directory_iterator(dir_.path() / "cache"))
        renders += entry.path().extension() == ".bin";
    EXPECT_EQ(renders, 1) << "the old render is removed, not only unread";
    EXPECT_TRUE(fs::exists(dir_.path() / "cache" / "notes.txt"));
}

TEST_F(ClipCacheTest, TheLibraryReadsACachedRenderAndRendersAgainOverADamagedOne) {
    // Text no other test loads, so the library's in-process reuse does not answer first.
    const std::string text = R"({"Low": {"layers": [{"wave": "sine", "duration": 0.01, "freq": 219}]},
                                 "High": {"layers": [{"wave": "sine", "duration": 0.01, "freq": 881}]}})";
    const fs::path sounds = dir_ / "sounds.json";
    std::ofstream(sounds) << text;
    // The planted clips are not what the recipes would sound like, so finding these samples in the
    // library proves that nothing was rendered. The key must be the exact text of the sounds file.
    cache_.Write(text, TwoClips());
    ClipLibrary library;
    library.LoadRecipes(sounds, &cache_);
    ASSERT_NE(library.Find("High"), nullptr);
    EXPECT_EQ(library.Find("High")->samples, TwoClips().at("High").samples) << "taken from the cache";

    // One more space leaves the recipes the same but makes a new text, so neither the library's
    // reuse nor the first cache entry can answer.
    const std::string changed = text + " ";
    std::ofstream(sounds) << changed;
    // A folder of its own, so that OnlyFileIn finds this render alone.
    const ClipCache other{dir_.path() / "other"};
    other.Write(changed, TwoClips());
    std::ofstream(OnlyFileIn(dir_.path() / "other"), std::ios::trunc) << "damaged";
    library.LoadRecipes(sounds, &other);
    ASSERT_NE(library.Find("High"), nullptr);
    // 0.01 s of sound is 441 samples, as many as the planted clip has. The length alone cannot
    // tell the two apart, so the samples are compared as well.
    EXPECT_EQ(library.Find("High")->samples.size(), 441u);
    EXPECT_NE(library.Find("High")->samples, TwoClips().at("High").samples) << "rendered afresh";
    EXPECT_TRUE(other.Read(changed)) << "and kept for next time";
}

}  // namespace
}  // namespace engine
