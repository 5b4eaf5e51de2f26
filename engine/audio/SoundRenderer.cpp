/*
 * Hands the name and recipe to a SoundMix and returns its finished clip.
 */
#include "engine/audio/SoundRenderer.h"

#include "engine/audio/SoundMix.h"

namespace engine {

AudioClip SoundRenderer::Render(std::string name, const SoundRecipe& recipe) {
    return SoundMix(std::move(name), recipe).Finish();
}

}  // namespace engine
