#pragma once

#include "platform/sdl/TextureDeleter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// Rendered strings, white so that a draw can tint them, kept while they are
// drawn: a frame of unchanged text renders and allocates nothing. Strings
// not drawn for a while are freed, so changing labels do not pile up.
class TextCache {
public:
    enum class Align { Left, Center, Right };

    // How a string is rendered: pixel size, line alignment, and the width
    // at which lines wrap (0: only at line breaks).
    struct Style {
        int pixelSize = 0;
        Align align = Align::Center;
        int wrapWidth = 0;
        bool operator==(const Style&) const = default;
    };

    struct Rendered {
        TexturePtr texture;  // null when nothing can be drawn
        int width = 0;
        int height = 0;
        uint64_t lastUsedFrame = 0;
    };

    // A font file that cannot be opened leaves the cache without text; it
    // says so once on stderr. A text with a character the font has no glyph
    // for is drawn whole in the fallback font, if there is one.
    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile,
              const std::filesystem::path& fallbackFile = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when there is nothing to draw (empty text, no font).
    const Rendered* Find(std::string_view text, Style style);
    // Frees what went undrawn for a while; once a frame.
    void EndFrame();

    bool hasFont() const { return font_ != nullptr; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        Style style;
    };
    struct KeyView {
        std::string_view text;
        Style style;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const;
        std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.text, key.style}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& key) { return {key.text, key.style}; }
        static KeyView View(const KeyView& key) { return key; }
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return View(a).text == View(b).text && View(a).style == View(b).style;
        }
    };

    Rendered Render(const std::string& text, Style style) const;
    TTF_Font* FontFor(std::string_view text) const;

    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    TTF_Font* fallback_ = nullptr;
    std::unordered_map<Key, Rendered, KeyHash, KeyEqual> entries_;
    uint64_t frame_ = 0;
};

}  // namespace platform
