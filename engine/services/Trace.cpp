#include "engine/services/Trace.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <stdexcept>

namespace engine {

Trace::Trace(const std::filesystem::path& target) {
    if (target == "-") {
        out_ = &std::cout;
        return;
    }
    file_ = std::make_unique<std::ofstream>(target, std::ios::out | std::ios::trunc);
    if (!*file_) {
        throw std::runtime_error("cannot open trace file '" + target.string() + "'");
    }
    out_ = file_.get();
}

void Trace::Write(const nlohmann::ordered_json& fields) {
    if (!out_) {
        return;
    }
    nlohmann::ordered_json line = {{"t", tick_}};
    line.insert(fields.begin(), fields.end());  // keeps the existing "t"
    // Text from outside (a script line, a folder name) may not be UTF-8:
    // such bytes are written as U+FFFD rather than ending the run.
    *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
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
