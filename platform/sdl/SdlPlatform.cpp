#include "platform/sdl/SdlPlatform.h"

#include "platform/common/MixerAudioBackend.h"
#include "platform/sdl/AlsaErrorSilencer.h"
#include "platform/sdl/EventPump.h"
#include "platform/sdl/RendererHints.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlMixer.h"

#include <SDL.h>

namespace platform {

namespace {

// The event hints only count when set before SDL's video starts. The
// renderer's are set here too, so no hint changes while the sound device
// opens on another thread beside the window.
uint32_t VideoWithEventHints() {
    EventPump::ConfigureHints();
    RendererHints::Apply();
    return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}

}  // namespace

// libraries_ is declared first, so SDL is running before the other members are built and stops
// after they are gone; notice_ likewise precedes launcher_ and urlOpener_, which take it.
SdlPlatform::SdlPlatform()
    : libraries_(VideoWithEventHints()),
      social_([this](const std::string& link) { SetClipboardText(link); }),
      launcher_(notice_),
      urlOpener_([this](const std::string& url, std::string& error) { return launcher_.Launch(url, error); }, notice_) {
}

SdlPlatform::~SdlPlatform() {
    if (holdsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlPlatform::ConfigureClients(const engine::Settings& settings) {
    ads_.Configure(settings);
    urlOpener_.Configure(settings);
}

std::unique_ptr<engine::AudioBackend> SdlPlatform::OpenAudio(const engine::ClipLibrary&, std::string& error) {
    if (!holdsAudio_) {
        AlsaErrorSilencer::Silence();
        holdsAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    std::shared_ptr<SdlMixer> mixer = SdlMixer::Open(error);
    if (!mixer) return nullptr;
    mixer_ = mixer;
    return std::make_unique<MixerAudioBackend>(std::move(mixer));
}

bool SdlPlatform::OpenUrl(const std::string& url, std::string& error) { return urlOpener_.Open(url, error); }

void SdlPlatform::PauseSound(bool paused) {
    const std::shared_ptr<SdlMixer> mixer = mixer_.lock();
    // The pointer is null before audio opens and once the mixer's last owner is gone.
    if (!mixer) return;
    paused ? mixer->PauseDevice() : mixer->ResumeDevice();
}

void SdlPlatform::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void SdlPlatform::ShowError(const std::string& message) {
    // Without a display the box cannot show; stderr already has the message.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Skyquill", message.c_str(), nullptr);
}

std::unique_ptr<engine::Display> SdlPlatform::OpenDisplay(const DisplayOptions& options, engine::InputSystem& input) {
    // The display gets pointers to these panels and a callback into this object, so it must not
    // outlive the platform.
    return std::make_unique<SdlDisplay>(options, input, clock_,
                                        std::vector<Overlay*>{&ads_, &social_, &notice_, &launcher_},
                                        [this](bool away) { PauseSound(away); });
}

}  // namespace platform
