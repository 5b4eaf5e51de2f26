#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ClipCache;

// Every clip of the game by name, synthesized from a recipe file at start-up.
class ClipLibrary {
public:
    using Clips = std::map<std::string, AudioClip, std::less<>>;

    // Renders every recipe of the file, an object of name -> recipe, and
    // replaces what was loaded before (pointers from Find then dangle). With a
    // cache, clips rendered by an earlier run of the same recipes are read
    // instead, and a fresh render is kept there.
    // Throws LoadError naming the file and the JSON path; nothing changes then.
    void LoadRecipes(const std::filesystem::path& soundsJson, const ClipCache* cache = nullptr);
    // Null when no clip has that name.
    const AudioClip* Find(std::string_view name) const;
    const Clips& clips() const { return *clips_; }

private:
    // Shared, unchanging: libraries loaded from the same text share one render.
    std::shared_ptr<const Clips> clips_ = std::make_shared<const Clips>();
};

}  // namespace engine
