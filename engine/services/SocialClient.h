#pragma once

#include "engine/services/ShareRequest.h"
#include "engine/services/ShareResult.h"

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// A social network client that shares links. Share completions are queued
// as shares end and run by DeliverPending, on the main thread at a fixed
// point of the tick. They run as given: a caller that may be gone by then
// wraps its completion in a liveness check (an ObjectRef).
class SocialClient {
public:
    using Completion = std::function<void(const ShareResult&)>;

    SocialClient() = default;
    SocialClient(const SocialClient&) = delete;
    SocialClient& operator=(const SocialClient&) = delete;
    virtual ~SocialClient() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init() = 0;
    virtual void ActivateApp() = 0;
    virtual void ShareLink(const ShareRequest& request, Completion completion) = 0;
    virtual void LogOut() = 0;

    // Completions queued while delivering wait for the next call.
    void DeliverPending();

protected:
    void QueueCompletion(Completion completion, ShareResult result);

private:
    struct EndedShare {
        Completion completion;
        ShareResult result;
    };

    std::mutex pendingMutex_;
    std::vector<EndedShare> pending_;
    std::vector<EndedShare> delivering_;
    bool isDelivering_ = false;
};

}  // namespace engine
