#pragma once

namespace engine {
class Engine;
}

namespace app {

// Reads how a level run stands from the pages on screen.
class RunWatch {
public:
    enum class Outcome { Playing, Won, Died };

    explicit RunWatch(const engine::Engine& engine) : engine_(engine) {}

    Outcome outcome() const;
    bool countdownShown() const;

private:
    bool PageShown(const char* path) const;

    const engine::Engine& engine_;
};

}  // namespace app
