#pragma once

#include <string>
#include <vector>

namespace engine {

// A rendered sound: mono samples in -1..1 at a fixed rate.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples;

    // In seconds.
    double length() const { return static_cast<double>(samples.size()) / sampleRate; }
};

}  // namespace engine
