#pragma once

#include "platform/common/Mixer.h"
#include "platform/common/SpeakerMix.h"

#include <SDL_audio.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Our channels on SDL's audio device, opened in the clips' own format (mono
// 16-bit at their rate) so SDL converts for the hardware and every channel
// plays straight from its clip's samples. A clip must outlive its play: until
// its channel is halted or replayed, or the mixer goes.
class SdlMixer final : public Mixer {
public:
    // Opens the audio device; null, with SDL's reason in `error`, when
    // there is none.
    static std::unique_ptr<SdlMixer> Open(std::string& error);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    void EnsureChannels(int count) override;
    // A clip at another rate than the device's stays silent.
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
    SdlMixer() = default;
    static void Fill(void* mix, Uint8* stream, int bytes);
    // Runs the change while the device's callback is not mixing.
    template <class Change> auto Locked(Change change) const;

    SpeakerMix mix_{engine::AudioClip::kSampleRate};  // read by the device's thread
    SDL_AudioDeviceID device_ = 0;
    std::vector<int> pausedByDevice_;
};

}  // namespace platform
