#pragma once

#include <filesystem>

namespace platform {

// Finds the font the game's text is drawn in through fontconfig: DejaVu Sans
// (fonts-dejavu-core), else the system's sans-serif font.
class FontLocator {
public:
    // Empty when fontconfig knows no such font file.
    static std::filesystem::path FindSansFont();
};

}  // namespace platform
