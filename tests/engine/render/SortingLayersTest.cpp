/*
 * Checks how SortingLayers turns a list of layer names into ranks counted from 0 at the bottom,
 * and how it takes that list from the settings. The table-driven test goes through Set, the
 * settings tests through Settings::Find and Apply. In both, a fresh object starts with the four
 * standard layers.
 */
#include "engine/data/LoadError.h"
#include "engine/render/SortingLayers.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

#include <string>
#include <vector>

using engine::SortingLayers;
using Names = std::vector<std::string>;

namespace {

// An empty `given` means that Set is not called and the standard layers are tested.
struct RankCase {
    const char* name;
    Names given;
    Names kept;
    const char* layer;
    int rank;
};

void PrintTo(const RankCase& c, std::ostream* os) { *os << c.name; }

class SortingLayersRankTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(SortingLayersRankTest, RanksFromTheBottomWithUnknownNamesAsDefault) {
    const RankCase& c = GetParam();
    SortingLayers layers;
    if (!c.given.empty()) layers.Set(c.given);
    EXPECT_EQ(layers.names(), c.kept);
    EXPECT_EQ(layers.Rank(c.layer), c.rank);
}

const Names kStandard{"Background", "Default", "Foreground", "UI"};

// Unknown names take Default's rank wherever it stands: 1 in the standard list, 2 after Sky and
// Ground. In A, Default, A, B the second A is dropped, so B ranks 2 and not 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingLayersRankTest,
    ::testing::Values(
        RankCase{"StandardBottom", {}, kStandard, "Background", 0}, RankCase{"StandardTop", {}, kStandard, "UI", 3},
        RankCase{"StandardUnknown", {}, kStandard, "Clouds", 1},
        RankCase{"NamesAreCaseSensitive", {}, kStandard, "ui", 1},
        RankCase{"DefaultAddedFirstWhenMissing", {"Sky", "Ground"}, {"Default", "Sky", "Ground"}, "Ground", 2},
        RankCase{
            "UnknownFollowsAMovedDefault", {"Sky", "Ground", "Default"}, {"Sky", "Ground", "Default"}, "Clouds", 2},
        RankCase{"DuplicatesKeepTheirFirstPlace", {"A", "Default", "A", "B"}, {"A", "Default", "B"}, "B", 2}),
    [](const auto& row) { return std::string(row.param.name); });

// Applying a setting that was not set keeps the standard layers.
TEST(SortingLayersSettingsTest, TakesTheLayerListFromTheSettings) {
    engine::Settings settings;
    SortingLayers layers;
    layers.Apply(settings.Find("sortingLayers"));
    EXPECT_EQ(layers.names(), kStandard);

    settings.Set("sortingLayers", nlohmann::json::array({"Far", "Default", "Near"}));
    layers.Apply(settings.Find("sortingLayers"));
    EXPECT_EQ(layers.names(), (Names{"Far", "Default", "Near"}));
}

// One value is no list, the other has a number after a valid name. The names must stay standard
// after the throw, so "Far" may not be taken before the whole list is checked.
TEST(SortingLayersSettingsTest, ALayerListThatIsNotTextsIsABadSettingsFile) {
    for (const nlohmann::json& bad : {nlohmann::json("Default"), nlohmann::json::array({"Far", 3})}) {
        engine::Settings settings;
        settings.Set("sortingLayers", bad);
        SortingLayers layers;
        EXPECT_THROW(layers.Apply(settings.Find("sortingLayers")), engine::LoadError) << bad.dump();
        EXPECT_EQ(layers.names(), kStandard);
    }
}

}  // namespace
