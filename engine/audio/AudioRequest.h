#pragma once

#include <string>

namespace engine {

// One request made of a backend, as the null backend records it.
struct AudioRequest {
    enum Kind { Play, OneShot, Stop, Pause, Resume };

    Kind kind = Play;
    int source = 0;
    // The clip started, or for Stop, Pause and Resume the source's main clip
    // (empty when it has none).
    std::string clip;
    float volume = 0.0f;

    bool operator==(const AudioRequest&) const = default;
};

}  // namespace engine
