#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The ordered names of the sorting layers, bottom first. "Default" is always
// one of them; a name that is not a layer sorts as "Default".
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // Background, Default, Foreground, UI.
    SortingLayers();

    // Duplicates keep their first place; "Default" goes first when missing.
    void Set(const std::vector<std::string>& names);
    // The settings' "sortingLayers" list, when there is one (null otherwise).
    // Throws LoadError when it is not a list of texts.
    void Apply(const nlohmann::json* list);

    const std::vector<std::string>& names() const { return names_; }
    // Position from the bottom.
    int Rank(std::string_view layerName) const;

private:
    std::vector<std::string> names_;
    int defaultRank_ = 0;
};

}  // namespace engine
