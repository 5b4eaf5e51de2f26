#pragma once

#include "engine/core/PathRef.h"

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
    bool PageShown(engine::PathRef& page) const;

    const engine::Engine& engine_;
    // Looked up again only when a scene load replaced them.
    mutable engine::PathRef successPage_{"/Canvas/SuccessPage"};
    mutable engine::PathRef gameOverPage_{"/Canvas/GameOverPage"};
    mutable engine::PathRef countdownPage_{"/Canvas/CountdownPage"};
};

}  // namespace app
