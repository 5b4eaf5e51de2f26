#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Writes snapshots of the preferences on a thread of its own, so a save
// asked for in play never waits on the disk. Saves that come faster than
// the disk are coalesced: the writer always takes the latest snapshot.
class SaveWriter {
public:
    using Values = std::map<std::string, int, std::less<>>;
    // Writes one snapshot and deals with the outcome.
    using WriteFn = std::function<void(const Values&)>;

    explicit SaveWriter(WriteFn write);
    // Writes what was asked for, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Copies the values and returns; once the keys are known the copy reuses
    // its nodes, so a save in play allocates nothing.
    void Request(const Values& latest);
    // Returns once every snapshot asked for so far has been written.
    void WaitIdle();

private:
    void Run();

    WriteFn write_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Values pending_;
    Values snapshot_;  // the writer's own copy, written outside the lock
    uint64_t requested_ = 0;
    uint64_t taken_ = 0;
    uint64_t written_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
