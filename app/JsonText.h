#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace app {

// A value as the harness prints it. Texts come from scripts and labels, whose
// bytes need not be UTF-8: such bytes print as U+FFFD instead of ending the run.
inline std::string JsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app
