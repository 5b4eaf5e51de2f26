#pragma once

#include "engine/platform/PictureWriter.h"

#include <filesystem>

namespace engine::testing {

// For headless runs whose screenshots a test does not look at.
class NoPictures final : public engine::PictureWriter {
public:
    void Write(const engine::DrawList&, const std::filesystem::path&, const std::filesystem::path&) override {}
};

}  // namespace engine::testing
