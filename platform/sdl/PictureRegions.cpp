/*
 * Sorts a picture's tiles by their alpha and joins equal neighbours into larger rectangles.
 * Compute goes down the rows of tiles; RowSpans joins tiles sideways into spans, asking
 * TileCoverage about each, and Compute then joins a span to a matching one directly above. The
 * previous row's spans carry the index of their region, which is how a region grows downwards.
 */
#include "platform/sdl/PictureRegions.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

enum class Coverage : uint8_t { Empty, Opaque, Mixed };

// The caller must hold the surface lock and have checked for four bytes a pixel.
uint8_t AlphaAt(const SDL_Surface& picture, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(picture.pixels) + static_cast<std::ptrdiff_t>(y) * picture.pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return static_cast<uint8_t>((pixel & picture.format->Amask) >> picture.format->Ashift);
}

Coverage TileCoverage(const SDL_Surface& picture, int column, int row) {
    // The tile is read with one texel more on each side, cut at the picture's edges: in a picture
    // 70 wide, column 1 reads x 31 to 64 and column 2 reads 63 to 69.
    const int left = std::max(0, column * PictureRegions::kTile - 1);
    const int top = std::max(0, row * PictureRegions::kTile - 1);
    const int right = std::min(picture.w, (column + 1) * PictureRegions::kTile + 1);
    const int bottom = std::min(picture.h, (row + 1) * PictureRegions::kTile + 1);
    bool anyVisible = false;
    bool allOpaque = true;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint8_t alpha = AlphaAt(picture, x, y);
            anyVisible = anyVisible || alpha != 0;
            allOpaque = allOpaque && alpha == SDL_ALPHA_OPAQUE;
        }
        if (anyVisible && !allOpaque) return Coverage::Mixed;
    }
    if (allOpaque) return Coverage::Opaque;
    return anyVisible ? Coverage::Mixed : Coverage::Empty;
}

struct Span {
    int first = 0;  // columns [first, end)
    int end = 0;
    Coverage coverage = Coverage::Empty;
    int region = -1;  // the region it extends, once placed
};

// Runs of one coverage along a row of tiles, empty runs dropped.
std::vector<Span> RowSpans(const SDL_Surface& picture, int row, int columns) {
    std::vector<Span> spans;
    for (int column = 0; column < columns; ++column) {
        const Coverage coverage = TileCoverage(picture, column, row);
        if (!spans.empty() && spans.back().coverage == coverage && spans.back().end == column) {
            spans.back().end = column + 1;
        } else {
            spans.push_back({column, column + 1, coverage, -1});
        }
    }
    std::erase_if(spans, [](const Span& span) { return span.coverage == Coverage::Empty; });
    return spans;
}

}  // namespace

std::vector<PictureRegion> PictureRegions::Compute(SDL_Surface& picture) {
    std::vector<PictureRegion> regions;
    // A wrong depth or a failed lock gives no regions, the same answer as a picture with nothing
    // visible.
    if (picture.format->BytesPerPixel != 4 || SDL_LockSurface(&picture) != 0) return regions;
    // Rounded up so that a part tile at the edge counts: 70 texels make (70 + 31) / 32 = 3
    // columns.
    const int columns = (picture.w + kTile - 1) / kTile;
    const int rows = (picture.h + kTile - 1) / kTile;
    std::vector<Span> above;
    for (int row = 0; row < rows; ++row) {
        std::vector<Span> spans = RowSpans(picture, row, columns);
        const int top = row * kTile;
        const int height = std::min(kTile, picture.h - top);
        for (Span& span : spans) {
            // A span under one just like it makes that region taller.
            const auto same = std::find_if(above.begin(), above.end(), [&span](const Span& other) {
                return other.first == span.first && other.end == span.end && other.coverage == span.coverage;
            });
            // In an opaque picture of 70 by 40 the first row makes one region of 70 by 32, and the
            // second adds its height of 8 to it.
            if (same != above.end()) {
                span.region = same->region;
                regions[static_cast<std::size_t>(span.region)].texels.h += height;
                continue;
            }
            const int left = span.first * kTile;
            const int width = std::min(span.end * kTile, picture.w) - left;
            // Kept as an index, since push_back may move the regions.
            span.region = static_cast<int>(regions.size());
            regions.push_back({{left, top, width, height}, span.coverage == Coverage::Opaque});
        }
        above = std::move(spans);
    }
    SDL_UnlockSurface(&picture);
    return regions;
}

}  // namespace platform
