#include "engine/services/SaveWriter.h"

#include <pthread.h>
#include <sched.h>

namespace engine {

namespace {

// The calling thread runs only on time no other thread wants (Linux's idle
// class; elsewhere it keeps the usual one).
void RunOnSpareTime() {
#ifdef __linux__
    const sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
#endif
}

}  // namespace

// A new thread first runs on the CPU of the thread that made it, and a woken
// one may be placed there too: either would take its turn from the tick.
// The writer starts before play and runs only on time no other thread
// wants, so a busy machine delays a save, never a tick.
SaveWriter::SaveWriter(WriteFn write) : write_(std::move(write)), thread_([this] { Run(); }) {
    std::unique_lock lock(idleMutex_);
    idle_.wait(lock, [this] { return running_; });
}

SaveWriter::~SaveWriter() {
    stopping_.store(true);
    Wake();
    thread_.join();
}

void SaveWriter::Request(const Values& latest) {
    Snapshot& snapshot = snapshots_[askerIndex_];
    spares_.CopyInto(snapshot.values, latest);
    snapshot.request = ++requested_;
    askerIndex_ = handedIndex_.exchange(askerIndex_ | kFresh, std::memory_order_acq_rel) & ~kFresh;
    Wake();
}

void SaveWriter::Wake() {
    wakes_.fetch_add(1, std::memory_order_release);
    wakes_.notify_one();
}

void SaveWriter::WaitIdle() {
    std::unique_lock lock(idleMutex_);
    const uint64_t asked = requested_;
    idle_.wait(lock, [&] { return written_ >= asked; });
}

const SaveWriter::Snapshot* SaveWriter::TakeFresh() {
    if ((handedIndex_.load(std::memory_order_acquire) & kFresh) == 0) return nullptr;
    writerIndex_ = handedIndex_.exchange(writerIndex_, std::memory_order_acq_rel) & ~kFresh;
    return &snapshots_[writerIndex_];
}

void SaveWriter::Run() {
    RunOnSpareTime();
    {
        const std::lock_guard lock(idleMutex_);
        running_ = true;
    }
    idle_.notify_all();
    for (;;) {
        const uint32_t seen = wakes_.load(std::memory_order_acquire);
        if (const Snapshot* snapshot = TakeFresh()) {
            write_(snapshot->values);
            const std::lock_guard lock(idleMutex_);
            written_ = snapshot->request;
            idle_.notify_all();
            continue;
        }
        if (stopping_.load()) return;
        wakes_.wait(seen, std::memory_order_acquire);
    }
}

}  // namespace engine
