/*
 * Turns elapsed seconds into whole samples, renders them in chunks and appends them to the file;
 * without an open file, Render and Finish do nothing.
 */
#include "platform/common/WavRecorder.h"

#include "platform/common/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace platform {

std::unique_ptr<engine::AudioBackend> WavRecorder::Start(const std::filesystem::path& file) {
    file_.emplace(file, engine::AudioClip::kSampleRate);
    // The backend shares the mixer that Render pulls from.
    return std::make_unique<MixerAudioBackend>(mixer_);
}

void WavRecorder::Render(double seconds) {
    if (!file_) return;
    owed_ += seconds * engine::AudioClip::kSampleRate;
    // With 367.5 samples owed, 367 are rendered and 0.5 waits for the next call.
    auto due = static_cast<std::size_t>(std::floor(owed_));
    owed_ -= static_cast<double>(due);
    while (due > 0) {
        const std::span<int16_t> part(chunk_.data(), std::min(due, chunk_.size()));
        mixer_->Render(part);
        file_->Append(part);
        due -= part.size();
    }
}

std::string WavRecorder::Finish() {
    if (!file_) return {};
    std::string problem = file_->Close();
    file_.reset();
    return problem;
}

}  // namespace platform
