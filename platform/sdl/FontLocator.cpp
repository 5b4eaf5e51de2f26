/*
 * Turns font names into font files on disk through fontconfig. Each public method loads its own
 * configuration, passes names to MatchFile and returns a match only if that file exists. The game
 * font's search goes on to the sans search when it finds nothing usable, and an empty path stands
 * for failure throughout.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <string_view>

namespace platform {

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The file fontconfig picks for `name`; with `family`, only a font of that family.
std::filesystem::path MatchFile(FcConfig* config, const char* name, const char* family = nullptr) {
    const PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
    if (!pattern) return {};
    // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
    // rules first, then defaults for what is still unset.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    FcChar8* matched = nullptr;
    // Fontconfig answers with the nearest font it has, so a missing family would come back as some
    // other one; comparing the names turns that into an empty path.
    if (family && (FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch ||
                   std::string_view(reinterpret_cast<const char*>(matched)) != family)) {
        return {};
    }
    // The string belongs to match, so it is copied into the path before match is destroyed.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

}  // namespace

std::filesystem::path FontLocator::FindGameFont() {
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) return {};
    std::filesystem::path file = MatchFile(config.get(), "Comfortaa:style=Bold", "Comfortaa");
    if (!file.empty() && std::filesystem::exists(file)) return file;
    return FindSansFont();
}

std::filesystem::path FontLocator::FindSansFont() {
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) return {};
    constexpr std::array kNames{"DejaVu Sans:style=Book", "sans-serif"};
    for (const char* name : kNames) {
        std::filesystem::path file = MatchFile(config.get(), name);
        if (!file.empty() && std::filesystem::exists(file)) return file;
    }
    return {};
}

}  // namespace platform
