/*
 * Loads the clips of a sound file and looks them up by name. A load reads the file's text, then
 * takes the clips from the last load in the process if the text is equal, else from the cache if
 * one is given and has them, else from a full render, which is then written to the cache.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipRendering.h"
#include "engine/data/FileText.h"

#include <mutex>

namespace engine {

namespace {

std::shared_ptr<const ClipLibrary::Clips> Render(const std::filesystem::path& file, std::string text) {
    ClipRendering rendering(file, std::move(text));
    while (!rendering.done()) rendering.Step();
    return std::make_shared<const ClipLibrary::Clips>(rendering.TakeClips());
}

// Rendering is most of start-up; engines made one after another in a process
// (tests, a restart) reuse the clips of a file whose text has not changed.
std::shared_ptr<const ClipLibrary::Clips> RenderOrRead(const std::filesystem::path& file, const std::string& text,
                                                       const ClipCache* cache) {
    if (cache) {
        if (std::optional<ClipLibrary::Clips> cached = cache->Read(text)) {
            return std::make_shared<const ClipLibrary::Clips>(std::move(*cached));
        }
    }
    auto clips = Render(file, text);
    if (cache) cache->Write(text, *clips);
    return clips;
}

std::shared_ptr<const ClipLibrary::Clips> RenderOrReuse(const std::filesystem::path& file, const ClipCache* cache) {
    static std::mutex mutex;
    static std::string lastText;
    static std::shared_ptr<const ClipLibrary::Clips> lastClips;
    std::string text = ReadDataFile(file);
    const std::lock_guard lock(mutex);
    // The null check makes the first load render even when the text equals the empty lastText. A
    // throw in RenderOrRead leaves both statics as they were, so text and clips stay a pair.
    if (!lastClips || text != lastText) {
        lastClips = RenderOrRead(file, text, cache);
        lastText = std::move(text);
    }
    return lastClips;
}

}  // namespace

void ClipLibrary::LoadRecipes(const std::filesystem::path& soundsJson, const ClipCache* cache) {
    clips_ = RenderOrReuse(soundsJson, cache);
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
    const auto it = clips_->find(name);
    return it == clips_->end() ? nullptr : &it->second;
}

}  // namespace engine
