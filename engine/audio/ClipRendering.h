#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundMix.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

// The recipes of one sound file rendered a little at a time, a short clip
// or a part of a long one a step, so a start that must not hold its thread
// long (a page) can spread the work over many turns. The clips are those
// rendered all at once.
class ClipRendering {
public:
    using Clips = std::map<std::string, AudioClip, std::less<>>;

    // Reads the file, an object of name -> recipe. Throws LoadError naming
    // the file when it cannot be read or is no such object.
    explicit ClipRendering(const std::filesystem::path& soundsJson);
    // The same with the file's text already read.
    ClipRendering(const std::filesystem::path& soundsJson, std::string text);
    // The next recipe is an iterator into the rendering's own recipes.
    ClipRendering(const ClipRendering&) = delete;
    ClipRendering& operator=(const ClipRendering&) = delete;

    bool done() const { return next_ == recipes_.end(); }
    std::size_t rendered() const { return clips_.size(); }
    std::size_t total() const { return recipes_.size(); }
    // The file's text, which names its render in a cache.
    const std::string& text() const { return text_; }

    // Renders the next recipe, or the next part of it. Throws LoadError
    // naming the file and the JSON path of what is wrong; the clips rendered
    // before stay.
    void Step();
    // Every clip once done; the rendering is spent after.
    Clips TakeClips() { return std::move(clips_); }

private:
    std::filesystem::path file_;
    std::string text_;
    nlohmann::json recipes_;
    nlohmann::json::const_iterator next_;
    // The next recipe's mix, once begun.
    std::optional<SoundMix> mix_;
    Clips clips_;
};

}  // namespace engine
