#pragma once

#include <filesystem>

namespace platform {

// Finds the game's fonts through fontconfig.
class FontLocator {
public:
    // The rounded Comfortaa Bold (fonts-comfortaa) the game's text is drawn
    // in, else the sans font. Empty when fontconfig knows neither.
    static std::filesystem::path FindGameFont();
    // DejaVu Sans (fonts-dejavu-core), else the system's sans-serif font:
    // it draws what the game's font has no glyph for. Empty when fontconfig
    // knows no such font file.
    static std::filesystem::path FindSansFont();
};

}  // namespace platform
