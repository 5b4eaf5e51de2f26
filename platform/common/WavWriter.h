#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace platform {

// A WAV file of mono 16-bit samples, written as they come; the header's
// sizes are filled in when it is closed.
class WavWriter {
public:
    // Throws std::runtime_error naming the file and why it cannot be written.
    WavWriter(const std::filesystem::path& file, int sampleRate);
    // A writer never closed still completes the header, as far as it can.
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void Append(std::span<const int16_t> samples);
    // Empty, or why the file is not whole.
    std::string Close();

private:
    void WriteHeader(int sampleRate, uint32_t dataBytes);
    // Keeps the reason of the first write that failed, before later calls change errno.
    void NoteFailure();
    std::string Problem(const char* what) const;

    std::filesystem::path file_;
    std::ofstream out_;
    int sampleRate_;
    uint32_t dataBytes_ = 0;
    int firstError_ = 0;
    bool closed_ = false;
};

}  // namespace platform
