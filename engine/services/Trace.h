#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// JSON Lines record of a run: each line is {"t":<tick>, ...fields}. Every
// line is flushed as written so a crashed run keeps its trace. A line that
// cannot be written (a full disk) does not stop the run; the first failure is
// kept for the run's end to report.
class Trace {
public:
    // Disabled: Write does nothing.
    Trace() = default;
    // "-" writes to stdout; throws std::runtime_error when the file cannot be opened.
    explicit Trace(const std::filesystem::path& target);
    // Writes to a stream the caller keeps alive (tests, embedding).
    explicit Trace(std::ostream& out, std::string name = "stream") : out_(&out), name_(std::move(name)) {}

    bool enabled() const { return out_ != nullptr; }
    void SetTick(std::int64_t tick) { tick_ = tick; }
    std::int64_t tick() const { return tick_; }

    // `fields` is an object; a "t" among them is dropped in favour of the tick.
    void Write(const nlohmann::ordered_json& fields);
    // A line of one text field, {"t":<tick>, "<key>":"<text>"}.
    void Write(std::string_view key, std::string_view text);

    // Flushes and closes the trace; nothing is written after. Returns why
    // some of it was not written ("" when all was), naming the trace.
    const std::string& Close();
    const std::string& problem() const { return problem_; }

private:
    void CheckWritten();

    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_ = nullptr;
    std::string name_;
    std::string problem_;
    std::int64_t tick_ = 0;
};

}  // namespace engine
