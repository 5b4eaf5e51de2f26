#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A rendered sound: mono 16-bit samples at a fixed rate, half the memory of
// floats and what a sound device plays without converting.
struct AudioClip {
    static constexpr int kSampleRate = 44100;
    // The sample value of 1.0.
    static constexpr float kFullScale = 32767.0f;

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<int16_t> samples;

    // In seconds.
    double length() const { return static_cast<double>(samples.size()) / sampleRate; }
};

}  // namespace engine
