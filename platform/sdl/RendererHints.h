#pragma once

namespace platform {

// How the window draws where the only renderers are software ones (a
// virtual X server, a VM, a remote desktop), chosen before the renderer
// exists; a setting the user made in the environment is kept.
// - Mesa's llvmpipe spreads every frame over one rasterizing thread a core;
//   waking and joining them costs more than the game's few pictures take to
//   draw, so it gets one.
// - SDL's software renderer presents straight to the window instead of
//   through a GL texture of the whole window.
class RendererHints {
public:
    static constexpr const char* kLlvmpipeThreads = "1";

    static void Apply();
};

}  // namespace platform
