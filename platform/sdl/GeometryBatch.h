#pragma once

#include "platform/sdl/SpriteQuad.h"

#include <SDL.h>

#include <vector>

namespace platform {

// Gathers the quads drawn one after another with the same texture and
// blending into one SDL_RenderGeometry call. Flush before anything else
// is drawn, so the order on screen stays the order of the list.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    void Add(SDL_Texture* texture, SDL_BlendMode blend, const SpriteQuad& quad, SDL_Color color);
    void Flush();

    // Draw calls made so far.
    int calls() const { return calls_; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0;
};

}  // namespace platform
