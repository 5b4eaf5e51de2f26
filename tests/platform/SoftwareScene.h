#pragma once

#include "support/TestWorld.h"
#include "support/UiScene.h"

#include "engine/input/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlLibraries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

namespace platform_tests {

// tests/platform/data: sprites/red.svg (all red), white.svg, halves.svg
// (left half red, right half blue), frame.svg (a red frame around a hole,
// its sides a quarter of its size).
inline std::filesystem::path PlatformDataDir() {
    return std::filesystem::path(SKYQUILL_TEST_DATA_DIR).parent_path() / "platform" / "data";
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kPlaceholderGrey{190, 190, 190};
inline const Rgb kBackground{static_cast<int>(platform::DrawListRenderer::kBackground.r * 255 + 0.5f),
                             static_cast<int>(platform::DrawListRenderer::kBackground.g * 255 + 0.5f),
                             static_cast<int>(platform::DrawListRenderer::kBackground.b * 255 + 0.5f)};

// Within a few steps of each channel: scaling and blending round.
inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 12) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw " << actual << ", expected about " << expected;
}

// A scene built in code and drawn by the software renderer into a picture
// of the given size, its pictures copied (as on the software renderer) or
// sent as geometry (as on a GPU).
class SoftwareScene {
public:
    explicit SoftwareScene(int width = 960, int height = 540,
                           platform::DrawListRenderer::Path path = platform::DrawListRenderer::Path::Copies)
        : world(nullptr, PlatformDataDir()),
          ui(world),
          target(width, height),
          renderer(target.renderer(), PlatformDataDir() / "sprites", path) {
        engine::Camera::Reset();
    }

    engine::SpriteRenderer& Sprite(const std::string& sprite, engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject& object = world.Spawn(sprite);
        object.transform().setLocalPosition({position.x, position.y, 0.0f});
        auto& spriteRenderer = world.Add<engine::SpriteRenderer>(object);
        spriteRenderer.sprite = sprite;
        spriteRenderer.size = size;
        return spriteRenderer;
    }

    void Draw() {
        list.Build(world.engine().world());
        renderer.Draw(list);
    }

    Rgb AtWindow(engine::Vector2 windowPx) const {
        const SDL_Color c = target.PixelAt(static_cast<int>(windowPx.x), static_cast<int>(windowPx.y));
        return {c.r, c.g, c.b};
    }
    Rgb AtReference(engine::Vector2 referencePx) const {
        return AtWindow(renderer.letterbox().ReferenceToWindow(referencePx));
    }
    Rgb AtWorld(engine::Vector2 worldPosition) const {
        return AtReference(engine::Camera::WorldToScreenPoint({worldPosition.x, worldPosition.y, 0.0f}));
    }

    platform::SdlLibraries libraries{0};
    testing_support::TestWorld world;
    testing_support::UiScene ui;
    platform::OffscreenTarget target;
    platform::DrawListRenderer renderer;
    engine::DrawList list;
};

}  // namespace platform_tests
