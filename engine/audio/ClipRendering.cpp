#include "engine/audio/ClipRendering.h"

#include "engine/audio/RecipeError.h"
#include "engine/audio/SoundRecipeReader.h"
#include "engine/audio/SoundRenderer.h"
#include "engine/data/DataJson.h"
#include "engine/data/FileText.h"
#include "engine/data/LoadError.h"

namespace engine {

ClipRendering::ClipRendering(const std::filesystem::path& soundsJson)
    : ClipRendering(soundsJson, ReadDataFile(soundsJson)) {}

ClipRendering::ClipRendering(const std::filesystem::path& soundsJson, std::string text)
    : file_(soundsJson), text_(std::move(text)), recipes_(ParseDataJson(text_, file_.string())) {
    if (!recipes_.is_object()) throw LoadError(file_.string() + ": /: expected an object of sound name to recipe");
    next_ = recipes_.cbegin();
}

void ClipRendering::Step() {
    if (done()) return;
    const std::string& name = next_.key();
    try {
        clips_.emplace(name, SoundRenderer::Render(name, SoundRecipeReader::Read(next_.value())));
    } catch (const RecipeError& e) {
        throw LoadError(file_.string() + ": /" + name + e.path + ": " + e.message);
    }
    ++next_;
}

}  // namespace engine
