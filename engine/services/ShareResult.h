#pragma once

#include <string>

namespace engine {

// How a share ended: it went through when neither cancelled nor errored.
struct ShareResult {
    bool cancelled = false;
    std::string error;
};

}  // namespace engine
