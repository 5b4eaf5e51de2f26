#pragma once

#include "engine/audio/ClipLibrary.h"
#include "platform/sdl/Mixer.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// SDL_mixer's channels. Each clip is converted from the engine's samples to
// the device's format once, on its first play or by Prepare.
class SdlMixer final : public Mixer {
public:
    // Opens the audio device; null, with SDL's reason in `error`, when
    // there is none.
    static std::unique_ptr<SdlMixer> Open(std::string& error);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // Converts every clip of the library now, so play does not.
    void Prepare(const engine::ClipLibrary& clips);

    void EnsureChannels(int count) override;
    void Play(int channel, const engine::AudioClip& clip, bool loop) override;
    void Halt(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    bool IsSounding(int channel) const override;
    void SetVolume(int channel, float volume) override;

    // Silences every sounding channel while the player is away, and later
    // lets just those go on, so a channel the game paused stays paused.
    void PauseDevice();
    void ResumeDevice();

private:
    struct DeviceFormat {
        int frequency = 0;
        uint16_t format = 0;
        int channels = 0;
    };
    struct Converted {
        std::vector<uint8_t> samples;  // the chunk plays from here
        Mix_Chunk* chunk = nullptr;
    };

    explicit SdlMixer(DeviceFormat device) : device_(device) {}
    Mix_Chunk* Chunk(const engine::AudioClip& clip);
    Converted Convert(const engine::AudioClip& clip) const;

    DeviceFormat device_;
    std::unordered_map<const engine::AudioClip*, Converted> converted_;
    int channelCount_ = 0;
    std::vector<int> pausedByDevice_;
};

}  // namespace platform
