#pragma once

#include "engine/audio/AudioClip.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace engine {

// Renders a clip from a JSON recipe. A recipe mixes layers and, for music,
// voices that play note sequences; the mix is scaled so its peak is `level`.
//
//   { "level": 0.8, "seed": 1,
//     "layers": [ { "wave": "sine", "start": 0, "duration": 0.1,
//                   "freq": 880, "freqEnd": 440,
//                   "attack": 0.005, "decay": 0.05, "release": 0.01, "gain": 1,
//                   "lowpass": 4000, "lowpassEnd": 800, "highpass": 200,
//                   "vibrato": { "rate": 6, "depth": 0.03 }, "duty": 0.5 } ],
//     "tempo": 120,
//     "voices": [ { "wave": "triangle", "gain": 0.5, "bend": -12, "repeat": 2,
//                   "notes": [ "C5:1 E5:0.5 R:0.5", "C4+E4+G4:2 69:1 x:1" ] } ] }
//
// Waves: sine, square (duty), triangle, saw, noise (seeded, so renders are
// repeatable). Sweeps of frequency and low-pass cutoff are exponential over
// the layer. The envelope rises over `attack`, falls exponentially with time
// constant `decay` (0: holds) and fades out over the last `release` seconds.
// A voice shares those settings and adds notes: tokens "pitch:beats", where a
// pitch is a name (C4, F#5, Bb3), a MIDI number, several joined by '+', "R"
// for a rest or "x" for an unpitched hit of a noise voice; `bend` sweeps each
// note by that many semitones. A voice's beats set the clip's length, so a
// sequence ending in rests loops in time.
class SoundSynth {
public:
    // What is wrong and where, as a JSON path inside the recipe.
    struct RecipeError {
        std::string path;
        std::string message;
    };

    // Names the way recipes become samples: change it with any change to
    // rendering, so clips cached by an older synth are rendered again.
    static constexpr uint32_t kVersion = 3;

    // Throws RecipeError.
    static AudioClip Render(std::string name, const nlohmann::json& recipe);
};

}  // namespace engine
