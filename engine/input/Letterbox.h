#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// The largest 16:9 viewport centred in a window, and the mapping from window
// pixels (origin top-left, y down) to reference pixels (origin bottom-left,
// y up). The bars outside the viewport map outside the reference screen.
struct Letterbox {
    static Letterbox Fit(int windowWidth, int windowHeight);

    Vector2 WindowToReference(Vector2 windowPx) const;
    Vector2 ReferenceToWindow(Vector2 referencePx) const;
    // n is a position as a fraction (0..1) of the window, origin top-left.
    Vector2 NormalizedToReference(Vector2 n) const;
    // True inside the viewport (right and bottom edges excluded).
    bool Contains(Vector2 windowPx) const;

    int windowWidth = 1920;
    int windowHeight = 1080;
    // Viewport in window pixels.
    int x = 0;
    int y = 0;
    int w = 1920;
    int h = 1080;
    // Window pixels per reference pixel.
    float scale = 1.0f;
};

}  // namespace engine
