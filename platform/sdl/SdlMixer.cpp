#include "platform/sdl/SdlMixer.h"

#include "platform/sdl/AlsaErrorSilencer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr int kDeviceFrequency = engine::AudioClip::kSampleRate;
constexpr int kDeviceChannels = 2;
// Small enough that a cue starts with its tick, large enough not to crackle.
constexpr int kDeviceBufferFrames = 1024;

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string& error) {
    AlsaErrorSilencer::Silence();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kDeviceFrequency, MIX_DEFAULT_FORMAT, kDeviceChannels, kDeviceBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    DeviceFormat device;
    Mix_QuerySpec(&device.frequency, &device.format, &device.channels);
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlMixer>(new SdlMixer(device));
}

SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : converted_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::Prepare(const engine::ClipLibrary& clips) {
    for (const auto& [name, clip] : clips.clips()) Chunk(clip);
}

void SdlMixer::EnsureChannels(int count) {
    if (count <= channelCount_) return;
    channelCount_ = Mix_AllocateChannels(count);
}

void SdlMixer::Play(int channel, const engine::AudioClip& clip, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlMixer::Halt(int channel) { Mix_HaltChannel(channel); }

void SdlMixer::Pause(int channel) { Mix_Pause(channel); }

void SdlMixer::Resume(int channel) { Mix_Resume(channel); }

bool SdlMixer::IsSounding(int channel) const { return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0; }

void SdlMixer::SetVolume(int channel, float volume) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixer::PauseDevice() {
    for (int channel = 0; channel < channelCount_; ++channel) {
        if (!IsSounding(channel)) continue;
        Mix_Pause(channel);
        pausedByDevice_.push_back(channel);
    }
}

void SdlMixer::ResumeDevice() {
    for (const int channel : pausedByDevice_) Mix_Resume(channel);
    pausedByDevice_.clear();
}

Mix_Chunk* SdlMixer::Chunk(const engine::AudioClip& clip) {
    auto found = converted_.find(&clip);
    if (found == converted_.end()) found = converted_.emplace(&clip, Convert(clip)).first;
    return found->second.chunk;
}

// Mono 16-bit samples at the clip's rate, to the device's rate, format and
// channels. A clip that cannot be converted stays silent.
SdlMixer::Converted SdlMixer::Convert(const engine::AudioClip& clip) const {
    Converted converted;
    if (clip.samples.empty()) return converted;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, device_.format,
                          static_cast<uint8_t>(device_.channels), device_.frequency) < 0) {
        return converted;
    }
    const std::size_t bytes = clip.samples.size() * sizeof(int16_t);
    converted.samples.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.samples.data(), clip.samples.data(), bytes);
    cvt.buf = converted.samples.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    // The conversion needed room for its widest stage; the chunk keeps only what it plays.
    converted.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    converted.samples.shrink_to_fit();
    converted.chunk = Mix_QuickLoad_RAW(converted.samples.data(), static_cast<uint32_t>(converted.samples.size()));
    return converted;
}

}  // namespace platform
