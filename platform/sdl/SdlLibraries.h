#pragma once

#include <cstdint>

namespace platform {

// SDL itself (the subsystems asked for), SDL_ttf and SDL_image's PNG writer,
// started together and shut down in reverse. Flags of 0 start no SDL
// subsystem: enough to draw into a surface with the software renderer.
// Throws std::runtime_error with SDL's message when a part fails to start.
class SdlLibraries {
public:
    explicit SdlLibraries(uint32_t sdlSubsystems);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
    uint32_t subsystems_;
};

}  // namespace platform
