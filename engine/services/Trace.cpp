#include "engine/services/Trace.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace engine {

Trace::Trace(const std::filesystem::path& target) {
    if (target == "-") {
        out_ = &std::cout;
        name_ = "on standard output";
        return;
    }
    file_ = std::make_unique<std::ofstream>(target, std::ios::out | std::ios::trunc);
    if (!*file_) {
        throw std::runtime_error("cannot open trace file '" + target.string() + "'");
    }
    out_ = file_.get();
    name_ = target.string();
}

void Trace::Write(const nlohmann::ordered_json& fields) {
    if (!out_) {
        return;
    }
    nlohmann::ordered_json line = {{"t", tick_}};
    line.insert(fields.begin(), fields.end());  // keeps the existing "t"
    // Text from outside (a script line, a folder name) may not be UTF-8:
    // such bytes are written as U+FFFD rather than ending the run.
    errno = 0;
    *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
    CheckWritten();
}

// The stream keeps no reason; errno does, just after the failed write.
void Trace::CheckWritten() {
    if (*out_ || !problem_.empty()) return;
    const std::string why = errno != 0 ? std::system_category().message(errno) : "the write failed";
    problem_ = "the trace " + name_ + " could not be written: " + why;
}

const std::string& Trace::Close() {
    if (!out_) return problem_;
    errno = 0;
    out_->flush();
    CheckWritten();
    if (file_) {
        file_->close();
        CheckWritten();
        file_.reset();
    }
    out_ = nullptr;
    return problem_;
}

void Trace::Write(std::string_view key, std::string_view text) {
    if (!out_) {
        return;
    }
    nlohmann::ordered_json fields;
    fields[std::string(key)] = text;
    Write(fields);
}

}  // namespace engine
