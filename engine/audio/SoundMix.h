#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A recipe's tones mixed a few at a time, so a long clip (the music) need
// not be rendered in one go; the samples are those of rendering at once.
class SoundMix {
public:
    SoundMix(std::string name, SoundRecipe recipe);
    // The tones refer to the recipe's own timbres.
    SoundMix(const SoundMix&) = delete;
    SoundMix& operator=(const SoundMix&) = delete;

    bool done() const { return next_ == recipe_.tones.size(); }
    // Mixes the next tones, at least one, until about `samples` samples of
    // them are mixed.
    void Mix(std::size_t samples);
    // The clip, its peak at the recipe's level, with any tones left mixed
    // first; the mix is spent after. Throws RecipeError when it is silent.
    AudioClip Finish();

private:
    std::string name_;
    SoundRecipe recipe_;
    std::vector<double> mix_;
    std::size_t next_ = 0;
};

}  // namespace engine
