#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Rendered clips kept on disk between runs, keyed by the recipes' text and
// the renderer's version, so a start need not synthesize every sound again. A
// cache file that is damaged, foreign or stale reads as missing.
class ClipCache {
public:
    using Clips = std::map<std::string, AudioClip, std::less<>>;

    // An empty folder keeps nothing.
    explicit ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<Clips> Read(std::string_view recipesText) const;
    // Written whole under another name, then renamed; a failure leaves no
    // cache. Renders of other recipes (an older version's) are removed then.
    void Write(std::string_view recipesText, const Clips& clips) const;

    // $XDG_CACHE_HOME/<appFolder>, or ~/.cache/<appFolder>; empty without either.
    static std::filesystem::path DefaultFolder(std::string_view appFolder);

private:
    std::filesystem::path FileFor(std::string_view recipesText) const;
    void RemoveAllBut(const std::filesystem::path& kept) const;

    std::filesystem::path folder_;
};

}  // namespace engine
