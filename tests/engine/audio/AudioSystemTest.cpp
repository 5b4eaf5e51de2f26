/*
 * Checks the audio system's hold on its backend: it begins with the silent one, passes time on to
 * it, and swaps it for another but never for null.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(AudioSystem, StartsWithTheNullBackend) {
    AudioSystem audio;
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&audio.backend()), nullptr);
}

TEST(AudioSystem, AdvanceMovesTheBackendClock) {
    AudioSystem audio;
    AudioClip clip;
    // A tenth of a second of sound: 0.05 s leaves it playing, and 0.05 + 0.06 = 0.11 s is past its
    // end.
    clip.samples.assign(AudioClip::kSampleRate / 10, int16_t{16384});
    const int source = audio.backend().RegisterSource();
    audio.backend().Play(source, clip, 1.0f, false);
    audio.Advance(0.05);
    EXPECT_TRUE(audio.backend().IsPlaying(source));
    audio.Advance(0.06);
    EXPECT_FALSE(audio.backend().IsPlaying(source));
}

TEST(AudioSystem, SetBackendReplacesTheBackend) {
    AudioSystem audio;
    auto replacement = std::make_unique<NullAudioBackend>();
    // Kept for the comparison, because the move empties replacement.
    NullAudioBackend* installed = replacement.get();
    audio.SetBackend(std::move(replacement));
    EXPECT_EQ(&audio.backend(), installed);
    EXPECT_THROW(audio.SetBackend(nullptr), std::invalid_argument);
    // The refused null must leave the earlier backend in place.
    EXPECT_EQ(&audio.backend(), installed);
}

}  // namespace
}  // namespace engine
