#pragma once

#include "engine/platform/PictureWriter.h"

namespace platform {

// The browser build draws no pictures into files: a screenshot asked of a
// run under node fails, naming the file.
class NoPictureWriter final : public engine::PictureWriter {
public:
    void Write(const engine::DrawList& list, const std::filesystem::path& spritesFolder,
               const std::filesystem::path& file) override;
};

}  // namespace platform
