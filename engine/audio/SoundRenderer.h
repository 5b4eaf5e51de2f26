#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

#include <cstdint>
#include <string>

namespace engine {

// Mixes a recipe's tones into a clip whose peak is the recipe's level. The
// same recipe gives the same samples on every machine.
class SoundRenderer {
public:
    // Names the way recipes become samples: change it with any change to
    // rendering or to what a recipe reads as, so clips cached by an older
    // build are rendered again.
    static constexpr uint32_t kVersion = 3;

    // Throws RecipeError when the mix is silent.
    static AudioClip Render(std::string name, const SoundRecipe& recipe);
};

}  // namespace engine
