#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A checked recipe as the renderer plays it: every layer, and every pitch of
// every note of a voice, as one tone at its place in the clip.
struct SoundRecipe {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    // How a layer, or each note of a voice, sounds.
    struct Timbre {
        Wave wave = Wave::Sine;
        double attack = 0.005;
        double decay = 0.0;
        double release = 0.01;
        double gain = 1.0;
        double lowpass = 0.0;  // Hz; 0 leaves the sound unfiltered
        double lowpassEnd = 0.0;
        double highpass = 0.0;
        double vibratoRate = 0.0;
        double vibratoDepth = 0.0;
        double duty = 0.5;
    };

    // One sounding event: a layer, or one pitch of a note. A noise tone has
    // no frequency.
    struct Tone {
        Timbre timbre;
        double start = 0.0;
        double duration = 0.0;
        double freq = 0.0;
        double freqEnd = 0.0;
    };

    double level = 0.8;   // the mix's peak, as a share of full scale
    uint64_t seed = 1;    // of the noise
    double length = 0.0;  // seconds: the latest layer's end or the longest voice
    std::vector<Tone> tones;
};

}  // namespace engine
