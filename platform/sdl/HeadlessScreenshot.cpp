#include "platform/sdl/HeadlessScreenshot.h"

#include "engine/render/DrawList.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AppServices.h"
#include "engine/services/Settings.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SdlLibraries.h"

namespace platform {

void HeadlessScreenshot::Take(engine::Engine& engine, const std::filesystem::path& file) {
    const SdlLibraries libraries(0);
    OffscreenTarget target(kWidth, kHeight);
    DrawListRenderer renderer(target.renderer(), engine.options().assetsDir / "sprites");
    engine::DrawList list;
    list.sortingLayers().Apply(engine.services().settings().Find("sortingLayers"));
    list.Build(engine);
    renderer.Draw(list);
    ScreenCapture::SavePng(target.renderer(), file);
}

}  // namespace platform
