/*
 * Refuses each request to write a picture by throwing an error that names the file.
 */
#include "platform/web/NoPictureWriter.h"

#include <stdexcept>

namespace platform {

void NoPictureWriter::Write(const engine::DrawList&, const std::filesystem::path&, const std::filesystem::path& file) {
    throw std::runtime_error("the browser build draws no screenshots: " + file.string());
}

}  // namespace platform
