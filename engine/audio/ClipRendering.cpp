/*
 * Parses a sound file into recipes and turns them into clips over repeated calls of Step, which
 * continues the mix in mix_, stores its clip when finished and only then moves next_ on.
 */
#include "engine/audio/ClipRendering.h"

#include "engine/audio/RecipeError.h"
#include "engine/audio/SoundRecipeReader.h"
#include "engine/data/DataJson.h"
#include "engine/data/FileText.h"
#include "engine/data/LoadError.h"

namespace engine {

namespace {

// About 3 s of tones: a few milliseconds of a step on a phone.
constexpr std::size_t kToneSamplesAStep = std::size_t{1} << 17;

}  // namespace

ClipRendering::ClipRendering(const std::filesystem::path& soundsJson)
    : ClipRendering(soundsJson, ReadDataFile(soundsJson)) {}

// recipes_ is parsed from text_, which must be declared, and so initialised, before it.
ClipRendering::ClipRendering(const std::filesystem::path& soundsJson, std::string text)
    : file_(soundsJson), text_(std::move(text)), recipes_(ParseDataJson(text_, file_.string())) {
    if (!recipes_.is_object()) throw LoadError(file_.string() + ": /: expected an object of sound name to recipe");
    next_ = recipes_.cbegin();
}

void ClipRendering::Step() {
    if (done()) return;
    const std::string& name = next_.key();
    try {
        if (!mix_) mix_.emplace(name, SoundRecipeReader::Read(next_.value()));
        mix_->Mix(kToneSamplesAStep);
        if (!mix_->done()) return;
        clips_.emplace(name, mix_->Finish());
    } catch (const RecipeError& e) {
        // next_ stays on the failed recipe, so a further Step would begin it again from its first
        // tone.
        mix_.reset();
        throw LoadError(file_.string() + ": /" + name + e.path + ": " + e.message);
    }
    mix_.reset();
    ++next_;
}

}  // namespace engine
