#include "platform/common/ChannelMixer.h"

#include "engine/audio/ClipLibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SKYQUILL_ASSETS_DIR;
constexpr std::size_t kTickSamples = 735;

class GameSoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { clips_.LoadRecipes(kAssets / "sounds.json"); }

    static const engine::AudioClip& Clip(const std::string& name) {
        const engine::AudioClip* clip = clips_.Find(name);
        if (!clip) throw std::runtime_error("no clip " + name);
        return *clip;
    }

    static engine::ClipLibrary clips_;
};

engine::ClipLibrary GameSoundsTest::clips_;

double Rms(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
    double squares = 0.0;
    for (std::size_t i = from; i < to; ++i) squares += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(squares / static_cast<double>(to - from));
}

double Peak(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

// A swipe restarts the flap on every tick it moves, and the mixer fades the
// old whoosh out over kFadeSamples while the new one starts: the whoosh
// must be up within that fade, or each restart leaves a hole (a 60 Hz
// flutter, heard as a buzz), yet rise softly from silence, or a single flap
// starts with a click.
TEST_F(GameSoundsTest, TheFlapRisesSoftlyWithinTheMixersCrossfade) {
    const std::vector<int16_t>& flap = Clip("PlayerTap").samples;
    constexpr std::size_t kFade = platform::ChannelMixer::kFadeSamples;
    constexpr std::size_t kFirstMillisecond = 44;
    const double body = Peak(flap, kFade, kTickSamples);
    EXPECT_EQ(flap.front(), 0);
    EXPECT_GT(Peak(flap, kFade / 2, kFade), 0.6 * body) << "up within the crossfade";
    EXPECT_LT(Peak(flap, 0, kFirstMillisecond), 0.35 * body) << "no click at the start";
}

// The volume each clip plays at: the game's sound sources, wherever the
// menu's sound table or a scene's source sets one.
void FindVolumes(const nlohmann::json& node, std::map<std::string, double>& volumes) {
    if (node.is_object() && node.contains("clip") && node.contains("volume")) {
        volumes.emplace(node["clip"].get<std::string>(), node["volume"].get<double>());
    }
    if (node.is_structured()) {
        for (const auto& child : node) FindVolumes(child, volumes);
    }
}

double Loudness(const engine::AudioClip& clip, double volume) {
    return 20.0 * std::log10(volume * Rms(clip.samples, 0, clip.samples.size()));
}

// A cry is heard over the music without shouting it down: a few decibels
// above it at the volumes the game plays them (they sat 12-14 dB above).
TEST_F(GameSoundsTest, TheCriesSitAFewDecibelsAboveTheMusic) {
    std::map<std::string, double> volumes;
    FindVolumes(nlohmann::json::parse(std::ifstream(kAssets / "scenes" / "0" / "services.json")), volumes);
    ASSERT_TRUE(volumes.contains("Music"));
    const double music = Loudness(Clip("Music"), volumes["Music"]);
    for (const char* cry : {"PlayerCryPillar", "PlayerCryBulletBird", "EagleCry", "VultureCry", "OwlCry"}) {
        ASSERT_TRUE(volumes.contains(cry)) << cry;
        const double above = Loudness(Clip(cry), volumes[cry]) - music;
        EXPECT_GT(above, 4.0) << cry;
        EXPECT_LT(above, 9.0) << cry;
    }
}

}  // namespace
