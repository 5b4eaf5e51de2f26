/*
 * Gathers the candidate folders from the process and takes the first that applies. Finding them is
 * kept apart from choosing, so Choose depends only on its argument and the disk.
 */
#include "app/AssetsLocator.h"

#include <cstdlib>
#include <system_error>

namespace app {

namespace {

std::optional<std::filesystem::path> VariableFolder() {
    const char* folder = std::getenv("SKYQUILL_ASSETS");
    if (!folder || !*folder) return std::nullopt;
    return std::filesystem::path(folder);
}

std::filesystem::path RunningProgram() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path makes Choose skip the installed folder.
    return error ? std::filesystem::path{} : program;
}

}  // namespace

std::filesystem::path AssetsLocator::Find(const std::optional<std::filesystem::path>& given) {
    return Choose({given, VariableFolder(), RunningProgram(), SKYQUILL_ASSETS_DIR});
}

std::filesystem::path AssetsLocator::Choose(const Places& places) {
    if (places.given) return *places.given;
    if (places.variable) return *places.variable;
    if (!places.program.empty()) {
        const std::filesystem::path installed = InstalledBeside(places.program);
        std::error_code error;
        // Only this candidate must exist to win; the error overload turns a failed lookup into
        // false instead of an exception.
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return places.builtFrom;
}

std::filesystem::path AssetsLocator::InstalledBeside(const std::filesystem::path& program) {
    // Folds any ".." by text alone, without following links.
    return (program.parent_path() / SKYQUILL_INSTALLED_ASSETS).lexically_normal();
}

}  // namespace app
