/*
 * Writes a 44-byte header with a data size of zero, appends samples as they come, and on Close
 * seeks back to write the header again with the counted size. Each step notes the first failure's
 * errno, so the message gives the first cause. The stream stays bad after a failure, so Close then
 * leaves the first header as it is.
 */
#include "platform/common/WavWriter.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

static_assert(std::endian::native == std::endian::little, "WAV samples are written as they lie in memory");

constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kMonoChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint32_t kFormatChunkBytes = 16;
// RIFF's size counts everything after its own eight bytes: the rest of the header and the samples.
constexpr uint32_t kHeaderBytesAfterRiffSize = 36;

// The type of the value sets how many bytes go out, so the header's fields must keep their exact
// widths.
template <class T> void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc), sampleRate_(sampleRate) {
    if (!out_) throw std::runtime_error(Problem("cannot write the sound"));
    WriteHeader(sampleRate_, 0);
    if (!out_) throw std::runtime_error(Problem("cannot write the sound"));
}

WavWriter::~WavWriter() {
    // The reason Close returns is dropped here; a caller who wants it must call Close.
    if (!closed_) Close();
}

void WavWriter::Append(std::span<const int16_t> samples) {
    out_.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size_bytes()));
    dataBytes_ += static_cast<uint32_t>(samples.size_bytes());
    NoteFailure();
}

std::string WavWriter::Close() {
    closed_ = true;
    // Samples may still sit in the stream's buffer; flushing brings out their failure before the
    // header claims their size.
    out_.flush();
    NoteFailure();
    if (!out_) return Problem("the sound was not written whole");
    out_.seekp(0);
    WriteHeader(sampleRate_, dataBytes_);
    out_.close();
    NoteFailure();
    if (!out_) return Problem("the sound was not written whole");
    return {};
}

void WavWriter::WriteHeader(int sampleRate, uint32_t dataBytes) {
    const auto rate = static_cast<uint32_t>(sampleRate);
    constexpr uint16_t frameBytes = kMonoChannels * kBitsPerSample / 8;
    out_.write("RIFF", 4);
    // With 1000 bytes of samples this is 1036: the file's 1044 less the first eight.
    Put(out_, kHeaderBytesAfterRiffSize + dataBytes);
    out_.write("WAVEfmt ", 8);
    Put(out_, kFormatChunkBytes);
    Put(out_, kPcmFormat);
    Put(out_, kMonoChannels);
    Put(out_, rate);
    Put(out_, rate * frameBytes);
    Put(out_, frameBytes);
    Put(out_, kBitsPerSample);
    out_.write("data", 4);
    Put(out_, dataBytes);
}

void WavWriter::NoteFailure() {
    if (!out_ && firstError_ == 0) firstError_ = errno;
}

std::string WavWriter::Problem(const char* what) const {
    return std::string(what) + " " + file_.string() + ": " + std::strerror(firstError_ != 0 ? firstError_ : errno);
}

}  // namespace platform
