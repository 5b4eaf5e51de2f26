/*
 * Passes snapshots from callers to one writer thread through three counters under one mutex:
 * Request raises requested_, Run brings taken_ and then written_ up to it, and WaitIdle sleeps
 * until written_ has caught up.
 */
#include "engine/services/SaveWriter.h"

namespace engine {

SaveWriter::SaveWriter(WriteFn write) : write_(std::move(write)), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveWriter::Request(const Values& latest) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = latest;
        ++requested_;
    }
    wake_.notify_one();
}

void SaveWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return written_ == requested_; });
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return taken_ < requested_ || stopping_; });
        if (taken_ == requested_) break;  // stopping, with nothing left to write
        snapshot_ = pending_;
        // Three requests during one write raise requested_ from 1 to 4; taken_ then jumps from 1
        // to 4 with one write.
        taken_ = requested_;
        lock.unlock();
        write_(snapshot_);
        lock.lock();
        written_ = taken_;
        idle_.notify_all();
    }
}

}  // namespace engine
