#pragma once

#include "engine/platform/PictureWriter.h"

namespace platform {

// A picture of a frame without a display: the draw list drawn by the
// software renderer into a picture (1920x1080 unless told, as a window of
// another shape would show it), saved as PNG.
class HeadlessScreenshot final : public engine::PictureWriter {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    HeadlessScreenshot() = default;
    HeadlessScreenshot(int width, int height) : width_(width), height_(height) {}

    void Write(const engine::DrawList& list, const std::filesystem::path& spritesFolder,
               const std::filesystem::path& file) override;

private:
    int width_ = kWidth;
    int height_ = kHeight;
};

}  // namespace platform
