#pragma once

#include <string>

namespace engine {

// Where the engine's debug lines go (stderr and the trace, in a real run),
// and the names of the event channels raised (the trace only).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Log(const std::string& line) = 0;
    // A sink that keeps no trace has nothing to do with them.
    virtual void Event(const char* /*channel*/) {}
};

}  // namespace engine
