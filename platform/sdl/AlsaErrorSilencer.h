#pragma once

namespace platform {

// ALSA's library writes its own lines to stderr when SDL probes it on a
// machine with no sound card, before the game can say "no sound". When the
// library is present, its error handler is set to one that says nothing;
// SDL's own error still tells why there is no sound.
class AlsaErrorSilencer {
public:
    static void Silence();
};

}  // namespace platform
