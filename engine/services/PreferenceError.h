#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A preference file the run must not use: not a regular file, a link loop,
// or in use by another run. The message names the path; runners stop (exit 2).
class PreferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
