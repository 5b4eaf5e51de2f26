#pragma once

#include <string>

namespace engine {

// Where the engine's debug lines go (stderr and the trace, in a real run),
// and the names of the event channels raised (the trace only).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Log(const std::string& line) = 0;
    virtual void Event(const char* channel) = 0;
};

}  // namespace engine
