/*
 * Turns strings into textures through SDL_ttf and keeps them by text and style. Find looks a
 * string up, calls Render on a miss and stamps the entry with the current frame number. EndFrame
 * moves that number on and at intervals erases entries whose stamp has grown too old, so a pointer
 * from Find should not be held past EndFrame. The textures are made by the renderer handed in,
 * which therefore has to outlive the cache.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <iostream>

namespace platform {

namespace {

// Strings undrawn for this many frames are freed, looked for this often.
constexpr uint64_t kUnusedFramesKept = 120;
constexpr uint64_t kSweepEveryFrames = 60;
// Keeps a texture within what every renderer accepts.
constexpr int kLargestPixelSize = 400;
// The size the font opens at; each render sets its own.
constexpr int kOpeningPixelSize = 32;

int WrapAlign(TextCache::Align align) {
    switch (align) {
        case TextCache::Align::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextCache::Align::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextCache::Align::Center: break;
    }
    // Center leaves the switch and lands here, as would a value outside the enum.
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The code point of UTF-8 text at `at`, which moves past it; a stray byte
// reads as itself.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // The lead byte tells how many bytes follow and how many of its own bits count. For E2 82 AC,
    // extra is 2 and the mask 0x0F, leaving 2; the next bytes make it 2 * 64 + 2 = 130, then 130 *
    // 64 + 44 = 8364, which is U+20AC. A sequence cut off by the end of the text stops there
    // instead of reading past it.
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t point = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int i = 0; i < extra && at < text.size(); ++i) {
        point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    }
    return point;
}

// Control characters (line breaks) need no glyph.
bool HasEveryGlyph(TTF_Font* font, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const char32_t point = NextCodePoint(text, at);
        if (point >= 0x20 && !TTF_GlyphIsProvided32(font, point)) return false;
    }
    return true;
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(const KeyView& key) const {
    // Key hashes through this same function, so a lookup by view finds the stored key without
    // building a string.
    std::size_t hash = std::hash<std::string_view>{}(key.text);
    for (const int part : {key.style.pixelSize, static_cast<int>(key.style.align), key.style.wrapWidth}) {
        hash = hash * 31u + std::hash<int>{}(part);
    }
    return hash;
}

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile,
                     const std::filesystem::path& fallbackFile)
    : renderer_(renderer) {
    if (!fontFile.empty()) font_ = TTF_OpenFont(fontFile.c_str(), kOpeningPixelSize);
    // The fallback is opened only beside a working main font, so a set fallback_ implies a set
    // font_.
    if (font_ && !fallbackFile.empty() && fallbackFile != fontFile) {
        fallback_ = TTF_OpenFont(fallbackFile.c_str(), kOpeningPixelSize);
    }
    if (!font_) {
        std::cerr << "no font for text (" << (fontFile.empty() ? "fontconfig found none" : fontFile.string())
                  << "): texts are not drawn\n";
    }
}

TextCache::~TextCache() {
    entries_.clear();
    if (fallback_) TTF_CloseFont(fallback_);
    if (font_) TTF_CloseFont(font_);
}

const TextCache::Rendered* TextCache::Find(std::string_view text, Style style) {
    if (text.empty() || !font_ || style.pixelSize <= 0) return nullptr;
    // Clamped before the lookup, so sizes 500 and 900 share the one entry at 400.
    style.pixelSize = std::min(style.pixelSize, kLargestPixelSize);
    auto found = entries_.find(KeyView{text, style});
    if (found == entries_.end()) {
        // The stored key owns a copy of the text, since the caller's view may not last.
        Key key{std::string(text), style};
        Rendered rendered = Render(key.text, style);
        found = entries_.emplace(std::move(key), std::move(rendered)).first;
    }
    found->second.lastUsedFrame = frame_;
    // A failed render stays cached as an entry without a texture, so it is not tried again at each
    // call while the string is still asked for.
    return found->second.texture ? &found->second : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEveryFrames != 0) return;
    // With a sweep at multiples of 60, a string last used in frame 10 survives the sweep at 120
    // (130 < 120 is false) and goes at 180.
    std::erase_if(entries_,
                  [this](const auto& entry) { return entry.second.lastUsedFrame + kUnusedFramesKept < frame_; });
}

TTF_Font* TextCache::FontFor(std::string_view text) const {
    return fallback_ && !HasEveryGlyph(font_, text) ? fallback_ : font_;
}

TextCache::Rendered TextCache::Render(const std::string& text, Style style) const {
    TTF_Font* font = FontFor(text);
    // Size and alignment are state of the shared font object, so they are set anew before each
    // render.
    TTF_SetFontSize(font, style.pixelSize);
    TTF_SetFontWrappedAlign(font, WrapAlign(style.align));
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    const auto wrapWidth = static_cast<uint32_t>(std::max(0, style.wrapWidth));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kWhite, wrapWidth);
    if (!surface) return {};
    Rendered rendered;
    rendered.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    // The size is read before the surface is freed; the texture holds its own copy of the pixels.
    rendered.width = surface->w;
    rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture.get(), SDL_BLENDMODE_BLEND);
    return rendered;
}

}  // namespace platform
