#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// The largest 16:9 viewport that fits in a window (inside its safe area),
// and the mapping from window pixels (origin top-left, y down) to reference
// pixels (origin bottom-left, y up). The margins outside the viewport map
// outside the reference screen: they show scenery only.
struct Letterbox {
    // What the window's notches and rounded corners take from each edge, in
    // window pixels.
    struct Insets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // The viewport is centred in the window minus the insets.
    static Letterbox Fit(int windowWidth, int windowHeight, Insets insets);
    static Letterbox Fit(int windowWidth, int windowHeight) { return Fit(windowWidth, windowHeight, Insets{}); }

    Vector2 WindowToReference(Vector2 windowPx) const;
    Vector2 ReferenceToWindow(Vector2 referencePx) const;
    // n is a position as a fraction (0..1) of the window, origin top-left.
    Vector2 NormalizedToReference(Vector2 n) const;
    // True inside the viewport (right and bottom edges excluded).
    bool Contains(Vector2 windowPx) const;
    // The whole window in reference pixels: its bottom-left and top-right corners.
    Vector2 WindowMinReference() const;
    Vector2 WindowMaxReference() const;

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
