/*
 * Records a short play through WavRecorder and compares the resulting file with a RenderedMixer
 * driven directly by the same clip and volume, so the mixer is the reference for the samples and
 * fixed offsets are the reference for the header. The second test covers failure, which arrives in
 * two ways: Start throws when the file cannot be opened, while write errors come back as text from
 * Finish. An empty text from Finish means success.
 */
#include "platform/common/RenderedMixer.h"
#include "platform/common/WavRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

engine::AudioClip Tone() {
    engine::AudioClip clip{"tone", engine::AudioClip::kSampleRate, {}};
    clip.samples.resize(4000);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        // The peak of 12000 stays well inside int16_t, and 4000 samples outlast the 1470 compared
        // below.
        clip.samples[i] = static_cast<int16_t>(std::lround(12000.0 * std::sin(0.03 * static_cast<double>(i))));
    }
    return clip;
}

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies with memcpy because a vector of char promises no alignment for T. The value is read in
// the host's byte order and nothing checks the range, so the caller must first know that offset +
// sizeof(T) fits.
template <class T> T At(const std::vector<char>& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

constexpr std::size_t kHeaderBytes = 44;
constexpr double kTick = 1.0 / 60.0;

// Two ticks of a tone: a WAV file a player reads (mono, 16-bit, the
// device's rate, sizes that match), holding what the speakers' mix gives
// for the same play.
TEST(WavRecorder, WritesTheSpeakersMixAsA16BitMonoWav) {
    const engine::AudioClip tone = Tone();
    engine::testing::TempDir dir;
    const fs::path file = dir / "run.wav";
    {
        platform::WavRecorder recorder;
        const auto backend = recorder.Start(file);
        const int source = backend->RegisterSource();
        backend->Play(source, tone, 0.5f, false);
        recorder.Render(kTick);
        recorder.Render(kTick);
        ASSERT_EQ(recorder.Finish(), "");
    }
    platform::RenderedMixer expected;
    expected.EnsureChannels(1);
    expected.SetVolume(0, 0.5f);
    expected.Play(0, tone, false);
    // Two ticks of 735 samples make 1470, so the file must hold 44 + 2940 = 2984 bytes and its
    // RIFF size field must read 2976.
    std::vector<int16_t> samples(2 * 735);
    expected.Render(samples);

    const std::vector<char> bytes = Bytes(file);
    ASSERT_EQ(bytes.size(), kHeaderBytes + samples.size() * 2);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(At<uint32_t>(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(At<uint16_t>(bytes, 20), 1) << "PCM";
    EXPECT_EQ(At<uint16_t>(bytes, 22), 1) << "mono";
    EXPECT_EQ(At<uint32_t>(bytes, 24), static_cast<uint32_t>(engine::AudioClip::kSampleRate));
    EXPECT_EQ(At<uint16_t>(bytes, 34), 16) << "bits";
    EXPECT_EQ(std::string(bytes.data() + 36, 4), "data");
    EXPECT_EQ(At<uint32_t>(bytes, 40), samples.size() * 2);
    std::vector<int16_t> written(samples.size());
    std::memcpy(written.data(), bytes.data() + kHeaderBytes, written.size() * 2);
    EXPECT_EQ(written, samples);
    // Two silent buffers would also compare equal, so this proves that the tone was heard.
    EXPECT_NE(written, std::vector<int16_t>(written.size(), 0));
}

// A file that cannot be made is refused at the start, naming it; one whose
// samples could not all be written says so when it is finished.
TEST(WavRecorder, AFileThatCannotBeWrittenIsReportedNamingIt) {
    engine::testing::TempDir dir;
    platform::WavRecorder missingFolder;
    try {
        missingFolder.Start(dir / "no-folder" / "run.wav");
        FAIL() << "a file in a missing folder was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-folder/run.wav"), std::string::npos) << e.what();
    }
    // Skipping here returns from the test after the missing-folder half has already run.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    platform::WavRecorder fullDisk;
    // Opening /dev/full succeeds and only writing to it fails, so the error has to surface in
    // Finish.
    const auto backend = fullDisk.Start("/dev/full");
    for (int tick = 0; tick < 120; ++tick) fullDisk.Render(kTick);
    const std::string problem = fullDisk.Finish();
    EXPECT_NE(problem.find("/dev/full"), std::string::npos) << problem;
    EXPECT_NE(problem.find("No space left"), std::string::npos) << problem;
}

}  // namespace
