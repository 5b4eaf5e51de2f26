/*
 * Collects quads as vertices and indices until the texture or blending changes, then draws them in
 * one call. The caller must Flush after the last Add, or the final quads never appear.
 */
#include "platform/sdl/GeometryBatch.h"

namespace platform {

namespace {

// Two triangles a quad, sharing the top-left to bottom-right diagonal.
constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

}  // namespace

void GeometryBatch::Add(SDL_Texture* texture, SDL_BlendMode blend, const SpriteQuad& quad, SDL_Color color) {
    if (texture != texture_ || blend != blend_) {
        // Must come before the new state is stored, since Flush draws the waiting quads with the
        // old texture and blending.
        Flush();
        texture_ = texture;
        blend_ = blend;
    }
    // Indices count from the start of the batch: the second quad starts at 4 and adds 4, 5, 6, 4,
    // 6, 7.
    const int first = static_cast<int>(vertices_.size());
    const auto corners = quad.Corners();
    const auto coordinates = quad.TextureCoordinates();
    for (std::size_t i = 0; i < corners.size(); ++i) vertices_.push_back({corners[i], color, coordinates[i]});
    for (const int index : kQuadIndices) indices_.push_back(first + index);
}

void GeometryBatch::Flush() {
    if (vertices_.empty()) return;
    SDL_SetTextureBlendMode(texture_, blend_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
