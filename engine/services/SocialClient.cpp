/*
 * Queues ended shares under a mutex and runs their completions with it released, so a completion
 * can queue another share without deadlock.
 */
#include "engine/services/SocialClient.h"

namespace engine {

void SocialClient::DeliverPending() {
    if (isDelivering_) {
        return;  // called from inside a completion
    }
    {
        const std::lock_guard lock(pendingMutex_);
        // delivering_ is empty here, so the swap empties pending_ and lets both vectors reuse
        // their storage.
        delivering_.swap(pending_);
    }
    isDelivering_ = true;
    for (const EndedShare& ended : delivering_) {
        ended.completion(ended.result);
    }
    isDelivering_ = false;
    delivering_.clear();
}

void SocialClient::QueueCompletion(Completion completion, ShareResult result) {
    if (!completion) {
        return;  // nobody asked to hear the end
    }
    const std::lock_guard lock(pendingMutex_);
    pending_.push_back({std::move(completion), std::move(result)});
}

}  // namespace engine
