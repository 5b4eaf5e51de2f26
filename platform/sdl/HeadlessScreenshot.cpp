/*
 * Sets up SDL, an in-memory target and a draw list renderer for a single picture, and tears them
 * down again on return.
 */
#include "platform/sdl/HeadlessScreenshot.h"

#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SdlLibraries.h"

namespace platform {

void HeadlessScreenshot::Write(const engine::DrawList& list, const std::filesystem::path& spritesFolder,
                               const std::filesystem::path& file) {
    // Locals are destroyed in reverse order, so libraries, declared first, outlives the target and
    // the renderer.
    const SdlLibraries libraries(0);
    OffscreenTarget target(width_, height_);
    DrawListRenderer renderer(target.renderer(), spritesFolder);
    renderer.Draw(list);
    ScreenCapture::SavePng(target.renderer(), file);
}

}  // namespace platform
