#pragma once

#include "engine/platform/PictureWriter.h"

namespace platform {

// A picture of a frame without a display: the draw list drawn by the
// software renderer into a 1920x1080 picture, saved as PNG.
class HeadlessScreenshot final : public engine::PictureWriter {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    void Write(const engine::DrawList& list, const std::filesystem::path& spritesFolder,
               const std::filesystem::path& file) override;
};

}  // namespace platform
