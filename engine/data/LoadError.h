#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A data file that cannot be used: the message names the file and the JSON
// path of the offending value. Loading throws it; runners report it and stop.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
