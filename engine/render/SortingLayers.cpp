/*
 * Turns layer names into ranks by their position in a list without duplicates. Set rebuilds the
 * list and the fallback rank together, so Rank can answer for an unknown name without a second
 * search.
 */
#include "engine/render/SortingLayers.h"

#include "engine/data/LoadError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kSettingsKey = "sortingLayers";

}  // namespace

SortingLayers::SortingLayers() { Set({"Background", std::string(kDefault), "Foreground", "UI"}); }

void SortingLayers::Set(const std::vector<std::string>& names) {
    names_.clear();
    for (const std::string& name : names) {
        if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    }
    auto found = std::find(names_.begin(), names_.end(), kDefault);
    // A list of "Sky", "Hud" becomes "Default", "Sky", "Hud", so Sky gets rank 1 and unknown names
    // 0.
    if (found == names_.end()) found = names_.insert(names_.begin(), std::string(kDefault));
    defaultRank_ = static_cast<int>(found - names_.begin());
}

void SortingLayers::Apply(const nlohmann::json* list) {
    if (!list) return;
    // Checked in full before Set, so a bad list throws with the current layers untouched.
    const bool allTexts = list->is_array() && std::all_of(list->begin(), list->end(),
                                                          [](const nlohmann::json& j) { return j.is_string(); });
    if (!allTexts) {
        throw LoadError(std::string("settings: ") + kSettingsKey + ": expected a list of layer names, got " +
                        list->dump());
    }
    Set(list->get<std::vector<std::string>>());
}

int SortingLayers::Rank(std::string_view layerName) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == layerName) return static_cast<int>(i);
    }
    return defaultRank_;
}

}  // namespace engine
