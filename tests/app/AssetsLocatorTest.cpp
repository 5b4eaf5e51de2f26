/*
 * Checks where the program looks for its assets and what its version text says about them. Choose
 * is tested as a pure decision over a Places value: a given folder, then the variable's, then the
 * installed one if it exists, then the one built from. Find is tested against the real
 * environment, which the test changes and puts back. The version text is read back piece by piece.
 */
#include "app/AssetsLocator.h"
#include "app/VersionText.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

struct LookupCase {
    const char* name;
    bool given;
    bool variable;
    bool installed;      // the program's installed assets folder exists
    const char* chosen;  // "given", "variable", "installed" or "built"
};

// An installed tree as `cmake --install` lays it out, with the program
// itself never run: only its place matters.
class AssetsLocatorTest : public ::testing::TestWithParam<LookupCase> {
protected:
    // Two levels up from the program and down into share: prefix/games/skyquill leads to
    // prefix/share/games/skyquill. InstalledBeside has to reach the same folder from Program().
    fs::path Installed() const { return dir_ / "prefix" / "share" / "games" / "skyquill"; }
    fs::path Program() const { return dir_ / "prefix" / "games" / "skyquill"; }

    engine::testing::TempDir dir_;
};

TEST_P(AssetsLocatorTest, TakesTheFirstPlaceInOrder) {
    const LookupCase& row = GetParam();
    // The installed folder is the one place created on disk. The given, variable and built folders
    // do not exist, so the rows that expect them show that they are chosen without a look at the
    // disk.
    if (row.installed) fs::create_directories(Installed());
    AssetsLocator::Places places;
    if (row.given) places.given = dir_ / "given";
    if (row.variable) places.variable = dir_ / "variable";
    places.program = Program();
    places.builtFrom = dir_ / "built";
    // Held as a std::string so that the comparisons below compare text and not pointers.
    const std::string chosen = row.chosen;
    const fs::path expected = chosen == "given"       ? dir_ / "given"
                              : chosen == "variable"  ? dir_ / "variable"
                              : chosen == "installed" ? Installed()
                                                      : dir_ / "built";
    EXPECT_EQ(AssetsLocator::Choose(places), expected);
}

INSTANTIATE_TEST_SUITE_P(Order, AssetsLocatorTest,
                         ::testing::Values(LookupCase{"FlagOverAll", true, true, true, "given"},
                                           LookupCase{"VariableOverInstalled", false, true, true, "variable"},
                                           LookupCase{"InstalledOverBuilt", false, false, true, "installed"},
                                           LookupCase{"BuiltWhenNotInstalled", false, false, false, "built"},
                                           LookupCase{"FlagOverMissingInstall", true, false, false, "given"}),
                         [](const auto& row) { return row.param.name; });

TEST(AssetsLocator, FindsTheInstalledFolderFromAProgramMovedWithIt) {
    // The last prefix has a step back in it: /opt/a/../b must come out as
    // /opt/b/share/games/skyquill, without the detour.
    for (const fs::path& prefix : {fs::path("/usr"), fs::path("/home/player/games tree"), fs::path("/opt/a/../b")}) {
        EXPECT_EQ(AssetsLocator::InstalledBeside(prefix / "games" / "skyquill"),
                  (prefix / "share" / "games" / "skyquill").lexically_normal())
            << prefix;
    }
}

TEST(AssetsLocator, UnknownProgramFallsBackToTheSourceTree) {
    AssetsLocator::Places places;
    places.builtFrom = "/src/assets";
    EXPECT_EQ(AssetsLocator::Choose(places), fs::path("/src/assets"));
}

// The process's own places: the variable read as the player's shell sets
// it (empty is unset), and the test program's folder, holding no install.
TEST(AssetsLocator, ReadsTheVariableOnlyWhenItNamesAFolder) {
    const char* before = std::getenv("SKYQUILL_ASSETS");
    // Copied because setenv may invalidate the text getenv pointed to.
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    const std::pair<const char*, fs::path> rows[] = {{"", SKYQUILL_ASSETS_DIR}, {"/elsewhere", "/elsewhere"}};
    for (const auto& [value, expected] : rows) {
        setenv("SKYQUILL_ASSETS", value, 1);
        EXPECT_EQ(AssetsLocator::Find(std::nullopt), expected) << "SKYQUILL_ASSETS=" << value;
        // A folder given outright wins whatever the variable holds.
        EXPECT_EQ(AssetsLocator::Find(fs::path("/given")), fs::path("/given"));
    }
    // The checks above are EXPECTs, so a failed one still reaches this line and later tests find
    // the environment as it was.
    kept ? setenv("SKYQUILL_ASSETS", kept->c_str(), 1) : unsetenv("SKYQUILL_ASSETS");
}

TEST(VersionText, NamesTheVersionTheAssetsHashAndTheirFolder) {
    const std::string text = VersionText::Of(SKYQUILL_ASSETS_DIR);
    EXPECT_EQ(text.substr(0, text.find('\n')), "skyquill " SKYQUILL_VERSION);
    const std::string assetsLine = text.substr(text.find('\n') + 1);
    // Stops here if the line is too short, as substr(24) below would throw on a shorter one.
    ASSERT_GT(assetsLine.size(), 24u) << text;
    EXPECT_EQ(assetsLine.substr(0, 7), "assets ");
    // "assets " fills places 0 to 6 and the sixteen digits 7 to 22, so the first character that is
    // no hex digit stands at 23 and the folder starts at 24.
    EXPECT_EQ(assetsLine.find_first_not_of("0123456789abcdef", 7), 23u) << text;
    EXPECT_EQ(assetsLine.substr(24), std::string(SKYQUILL_ASSETS_DIR) + "\n");
}

TEST(VersionText, RefusesAFolderItCannotRead) {
    engine::testing::TempDir dir;
    EXPECT_THROW(VersionText::Of(dir / "missing"), std::runtime_error);
}

}  // namespace
}  // namespace app
