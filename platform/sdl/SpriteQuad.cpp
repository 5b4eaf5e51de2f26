/*
 * Works out where a picture's four corners land and which point of the picture belongs to each.
 * Corners and TextureCoordinates list their points in the same order, so an index means the same
 * corner in both. Mirroring swaps only texture coordinates and leaves the box in place, while
 * turning moves only the corners; Bounds follows the turn because it starts from Corners.
 */
#include "platform/sdl/SpriteQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

std::array<SDL_FPoint, 4> SpriteQuad::Corners() const {
    const float left = target.x;
    const float top = target.y;
    const float right = target.x + target.w;
    const float bottom = target.y + target.h;
    std::array<SDL_FPoint, 4> corners{SDL_FPoint{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    if (angle == 0.0) return corners;
    const double radians = angle * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    // The pivot counts from the box's top-left, so the box's position is added first. A 20 x 20
    // box at (10, 10) with pivot (10, 10) turns about (20, 20); at 90 degrees its top-left corner
    // goes to (30, 10), where top-right was.
    const SDL_FPoint centre{target.x + pivot.x, target.y + pivot.y};
    for (SDL_FPoint& corner : corners) {
        const float dx = corner.x - centre.x;
        const float dy = corner.y - centre.y;
        // With y pointing down, this turns clockwise on screen.
        corner = {centre.x + dx * cosine - dy * sine, centre.y + dx * sine + dy * cosine};
    }
    return corners;
}

std::array<SDL_FPoint, 4> SpriteQuad::TextureCoordinates() const {
    const float left = flipX ? source.x + source.w : source.x;
    const float right = flipX ? source.x : source.x + source.w;
    const float top = flipY ? source.y + source.h : source.y;
    const float bottom = flipY ? source.y : source.y + source.h;
    return {SDL_FPoint{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Maps source linearly onto target, so source must have a width and height above zero. With the
// whole picture 200 pixels wide at x = 50, a part at 0.25 that is 0.5 wide lands at x = 100, 100
// wide. The pivot is copied unchanged although the box's corner moves, and flips are not
// considered, hence upright quads only.
SpriteQuad SpriteQuad::Part(const SDL_FRect& part) const {
    SpriteQuad piece = *this;
    const float xScale = target.w / source.w;
    const float yScale = target.h / source.h;
    piece.target = {target.x + (part.x - source.x) * xScale, target.y + (part.y - source.y) * yScale, part.w * xScale,
                    part.h * yScale};
    piece.source = part;
    return piece;
}

SDL_FRect SpriteQuad::Bounds() const {
    const std::array<SDL_FPoint, 4> corners = Corners();
    float left = corners[0].x;
    float right = corners[0].x;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const SDL_FPoint& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace platform
