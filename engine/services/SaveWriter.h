#pragma once

#include "engine/services/SpareNodes.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Writes snapshots of the preferences on a thread of its own, so a save
// asked for in play never waits on the disk, nor on the writer: the
// snapshots are handed over through three buffers swapped by one atomic
// exchange, with no lock the writer could be holding. Saves that come
// faster than the disk are coalesced: the writer always takes the latest.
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
    // its nodes, so a save in play allocates nothing. One thread asks.
    void Request(const Values& latest);
    // Returns once every snapshot asked for so far has been written; from
    // the asking thread.
    void WaitIdle();

private:
    struct Snapshot {
        Values values;
        uint64_t request = 0;
    };
    // The handed-over buffer's index, with this bit while the writer has not taken it.
    static constexpr uint32_t kFresh = 4;

    void Run();
    // The snapshot the asker filled last, or nullptr when there is none new.
    const Snapshot* TakeFresh();
    void Wake();

    WriteFn write_;
    // A map's copy assignment would rebuild every key in its nodes; the
    // asker copies into its buffer node by node, new keys on spare nodes.
    SpareNodes spares_{3 * SpareNodes::kTypicalKeys};
    std::array<Snapshot, 3> snapshots_;
    uint32_t askerIndex_ = 0;  // filled by the asking thread only
    std::atomic<uint32_t> handedIndex_{1};
    uint32_t writerIndex_ = 2;  // written by the writer only
    std::atomic<uint32_t> wakes_{0};
    std::atomic<bool> stopping_{false};
    uint64_t requested_ = 0;  // the asking thread's count
    std::mutex idleMutex_;
    std::condition_variable idle_;
    uint64_t written_ = 0;
    bool running_ = false;  // the thread has had its first turn
    std::thread thread_;
};

}  // namespace engine
