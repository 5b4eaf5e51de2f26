/*
 * Mixes the game's channels into SDL's audio device, with two threads sharing one mix. SDL's audio
 * thread calls Fill, which renders the next buffer from the mix, while the game's calls change or
 * query channels under the device lock through Locked. Open must succeed before anything else can
 * run, since it is what makes a mixer and gives it its device. The destructor closes that device
 * before giving back SDL's audio subsystem.
 */
#include "platform/sdl/SdlMixer.h"

#include "platform/sdl/AlsaErrorSilencer.h"

#include <SDL.h>

#include <span>
#include <type_traits>

namespace platform {

namespace {

// Small enough that a cue starts with its tick, large enough not to crackle.
constexpr Uint16 kDeviceBufferFrames = 1024;

}  // namespace

template <class Change> auto SdlMixer::Locked(Change change) const {
    SDL_LockAudioDevice(device_);
    // A void result cannot be kept in a variable, so such changes take their own branch; other
    // results are taken before the lock is released.
    if constexpr (std::is_void_v<decltype(change())>) {
        change();
        SDL_UnlockAudioDevice(device_);
    } else {
        const auto result = change();
        SDL_UnlockAudioDevice(device_);
        return result;
    }
}

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string& error) {
    AlsaErrorSilencer::Silence();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here the mixer's destructor balances SDL_InitSubSystem, also when the device fails to
    // open.
    std::unique_ptr<SdlMixer> mixer(new SdlMixer());
    SDL_AudioSpec wanted{};
    wanted.freq = engine::AudioClip::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &SdlMixer::Fill;
    // The callback keeps this address, so the mixer has to stay where it was allocated while the
    // device is open.
    wanted.userdata = &mixer->mix_;
    // No changes allowed: SDL converts to whatever the hardware takes.
    mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (mixer->device_ == 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL opens a device paused; the callback first runs after this.
    SDL_PauseAudioDevice(mixer->device_, 0);
    return mixer;
}

// Closing the device waits for its callback, so no channel is read afterwards.
SdlMixer::~SdlMixer() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::EnsureChannels(int count) {
    Locked([&] { mix_.channels().EnsureChannels(count); });
}

void SdlMixer::Play(int channel, const engine::AudioClip& clip, bool loop) {
    const bool playable = clip.sampleRate == engine::AudioClip::kSampleRate;
    const std::span<const int16_t> samples =
        playable ? std::span<const int16_t>(clip.samples) : std::span<const int16_t>();
    Locked([&] { mix_.channels().Play(channel, samples, loop); });
}

void SdlMixer::Halt(int channel) {
    Locked([&] { mix_.channels().Halt(channel); });
}

void SdlMixer::Pause(int channel) {
    Locked([&] { mix_.channels().Pause(channel); });
}

void SdlMixer::Resume(int channel) {
    Locked([&] { mix_.channels().Resume(channel); });
}

bool SdlMixer::IsSounding(int channel) const {
    return Locked([&] { return mix_.channels().IsSounding(channel); });
}

void SdlMixer::SetVolume(int channel, float volume) {
    Locked([&] { mix_.channels().SetVolume(channel, volume); });
}

void SdlMixer::PauseDevice() {
    Locked([&] {
        for (int channel = 0; channel < mix_.channels().channelCount(); ++channel) {
            // Channels already quiet are left off the list, so ResumeDevice does not start them.
            if (!mix_.channels().IsSounding(channel)) continue;
            mix_.channels().Pause(channel);
            pausedByDevice_.push_back(channel);
        }
    });
}

void SdlMixer::ResumeDevice() {
    Locked([&] {
        for (const int channel : pausedByDevice_) mix_.channels().Resume(channel);
    });
    // Needs no lock, as the callback is given only the mix.
    pausedByDevice_.clear();
}

void SdlMixer::Fill(void* mix, Uint8* stream, int bytes) {
    // SDL counts in bytes: 2048 bytes of 16-bit mono are 1024 samples.
    const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(int16_t);
    static_cast<SpeakerMix*>(mix)->Render(std::span<int16_t>(reinterpret_cast<int16_t*>(stream), samples));
}

}  // namespace platform
