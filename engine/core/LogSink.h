#pragma once

#include <string>

namespace engine {

// Where the engine's debug lines go (stderr and the trace, in a real run).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Log(const std::string& line) = 0;
};

}  // namespace engine
