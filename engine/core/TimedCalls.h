#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct OperationInfo;

// Calls of a component's registered operation by name after a delay of game
// time, once or repeating. Due calls run earliest first; one due while its
// object is inactive is skipped, and a repeating one keeps its schedule.
class TimedCalls {
public:
    // False (and nothing scheduled) when the operation is unknown.
    bool Schedule(Component& owner, std::string_view operation, double now, float delay, float rate, bool repeating);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, std::string_view operation);
    bool IsScheduled(const Component& owner, std::string_view operation) const;
    // Runs everything due at `now`; calls scheduled meanwhile wait for their time.
    void RunDue(double now);
    void Clear() { calls_.clear(); }
    std::size_t pending() const { return calls_.size(); }

private:
    struct Call {
        Component* owner;
        const OperationInfo* operation;
        double due;
        float rate;
        bool repeating;
        uint64_t order;
    };
    std::vector<Call> calls_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
