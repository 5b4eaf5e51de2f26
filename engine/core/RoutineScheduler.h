#pragma once

#include "engine/core/Routine.h"

#include <vector>

namespace engine {

class Component;

// The routines in flight. A routine is resumed once its wait has elapsed in
// game time; stopping only marks it, and its frame is freed once it is
// suspended or finished, so a routine may hide its own object safely.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    void Start(Component& owner, Routine routine);
    void StopAll(const Component& owner);
    void StopAllOn(const class GameObject& object);
    void ResumeDue(double now);
    void Clear();
    std::size_t running() const { return routines_.size(); }

private:
    struct Entry {
        Component* owner;
        Routine::Handle handle;
        bool stopped;
    };
    void FreeStopped();
    std::vector<Entry> routines_;
    bool resuming_ = false;
};

}  // namespace engine
