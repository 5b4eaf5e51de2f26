#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipCache.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/SoundRecipeReader.h"
#include "engine/audio/SoundRenderer.h"
#include "engine/data/DataJson.h"
#include "engine/data/FileText.h"
#include "engine/data/LoadError.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace engine {

namespace {

nlohmann::json ParseRecipes(const std::filesystem::path& file, const std::string& text) {
    const nlohmann::json recipes = ParseDataJson(text, file.string());
    if (!recipes.is_object()) throw LoadError(file.string() + ": /: expected an object of sound name to recipe");
    return recipes;
}

std::shared_ptr<const ClipLibrary::Clips> Render(const std::filesystem::path& file, const std::string& text) {
    const nlohmann::json recipes = ParseRecipes(file, text);
    auto clips = std::make_shared<ClipLibrary::Clips>();
    for (const auto& [name, recipe] : recipes.items()) {
        try {
            clips->emplace(name, SoundRenderer::Render(name, SoundRecipeReader::Read(recipe)));
        } catch (const RecipeError& e) {
            throw LoadError(file.string() + ": /" + name + e.path + ": " + e.message);
        }
    }
    return clips;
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
