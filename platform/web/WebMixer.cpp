/*
 * Mixer calls are forwarded to the page's audio object, with each clip named by a small integer.
 * ClipId copies a clip's samples to the page the first time it meets the clip, and Prepare does so
 * for a whole library ahead of playing. Ids are keyed by the clip's address, so a clip has to stay
 * where it is for as long as the mixer may play it.
 */
#include "platform/web/WebMixer.h"

#include "engine/audio/ClipLibrary.h"

#include <emscripten.h>

// WebAudio buffers hold floats.
EM_JS(void, skyquill_audio_clip, (int id, const int16_t* samples, int count, int rate, float fullScale), {
    const first = samples >> 1;
    const floats = new Float32Array(count);
    for (let i = 0; i < count; ++i) floats[i] = HEAP16[first + i] / fullScale;
    Module.skyquillPage.audio.addClip(id, floats, rate);
});
EM_JS(void, skyquill_audio_channels, (int count), { Module.skyquillPage.audio.ensureChannels(count); });
EM_JS(void, skyquill_audio_play, (int channel, int clip, int loop),
      { Module.skyquillPage.audio.play(channel, clip, loop != 0); });
EM_JS(void, skyquill_audio_halt, (int channel), { Module.skyquillPage.audio.halt(channel); });
EM_JS(void, skyquill_audio_pause, (int channel), { Module.skyquillPage.audio.pause(channel); });
EM_JS(void, skyquill_audio_resume, (int channel), { Module.skyquillPage.audio.resume(channel); });
EM_JS(int, skyquill_audio_sounding, (int channel), { return Module.skyquillPage.audio.isSounding(channel) ? 1 : 0; });
EM_JS(void, skyquill_audio_volume, (int channel, float volume),
      { Module.skyquillPage.audio.setVolume(channel, volume); });

namespace platform {

void WebMixer::Prepare(const engine::ClipLibrary& clips) {
    // Called for the upload it causes; the id is looked up again by Play.
    for (const auto& [name, clip] : clips.clips()) ClipId(clip);
}

int WebMixer::ClipId(const engine::AudioClip& clip) {
    const auto found = clipIds_.find(&clip);
    if (found != clipIds_.end()) return found->second;
    // Entries are never erased, so the size before the insert is the next free id: the first clip
    // gets 0, the second 1.
    const int id = static_cast<int>(clipIds_.size());
    clipIds_.emplace(&clip, id);
    // The length is in samples, not bytes, and the script copies them into its own array before it
    // returns.
    skyquill_audio_clip(id, clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate,
                        engine::AudioClip::kFullScale);
    return id;
}

void WebMixer::EnsureChannels(int count) { skyquill_audio_channels(count); }

void WebMixer::Play(int channel, const engine::AudioClip& clip, bool loop) {
    // An empty clip sends nothing to the page, so the channel keeps whatever it was doing.
    if (clip.samples.empty()) return;
    skyquill_audio_play(channel, ClipId(clip), loop ? 1 : 0);
}

void WebMixer::Halt(int channel) { skyquill_audio_halt(channel); }

void WebMixer::Pause(int channel) { skyquill_audio_pause(channel); }

void WebMixer::Resume(int channel) { skyquill_audio_resume(channel); }

bool WebMixer::IsSounding(int channel) const { return skyquill_audio_sounding(channel) != 0; }

void WebMixer::SetVolume(int channel, float volume) { skyquill_audio_volume(channel, volume); }

}  // namespace platform
