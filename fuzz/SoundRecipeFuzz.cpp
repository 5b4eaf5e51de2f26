// The sound recipe reader: any sounds.json gives recipes or a RecipeError
// (or the file a LoadError), within its bounds; recipes short enough to
// render quickly are rendered too.

#include "engine/audio/RecipeError.h"
#include "engine/audio/SoundRecipeReader.h"
#include "engine/audio/SoundRenderer.h"
#include "engine/data/DataJson.h"
#include "engine/data/LoadError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Seconds of tones a fuzz input may render: enough for every wave and
// filter, little enough for thousands of inputs a second.
constexpr double kRenderedSeconds = 0.5;

double ToneSeconds(const engine::SoundRecipe& recipe) {
    double seconds = 0.0;
    for (const engine::SoundRecipe::Tone& tone : recipe.tones) seconds += tone.duration;
    return seconds;
}

void ReadAndRender(const std::string& name, const nlohmann::json& recipe) {
    try {
        const engine::SoundRecipe read = engine::SoundRecipeReader::Read(recipe);
        // The reader's bounds hold for whatever it accepts.
        if (read.tones.size() > 20000 || read.length > 120.0 || ToneSeconds(read) > 1200.0) std::abort();
        if (read.length <= kRenderedSeconds && ToneSeconds(read) <= kRenderedSeconds) {
            (void)engine::SoundRenderer::Render(name, read);
        }
    } catch (const engine::RecipeError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const nlohmann::json recipes = engine::ParseDataJson(text, "sounds.json");
        if (!recipes.is_object()) return 0;
        for (const auto& [name, recipe] : recipes.items()) ReadAndRender(name, recipe);
    } catch (const engine::LoadError&) {}
    return 0;
}
