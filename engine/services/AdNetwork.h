#pragma once

#include "engine/services/AdListener.h"
#include "engine/services/ShowResult.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// An advertisement network client. Reports are queued as they arrive (a
// vendor client may report from its own thread) and handed to every
// listener by DeliverPending, which the engine calls at a fixed point of the
// tick on the main thread. A listener removed before then gets nothing.
class AdNetwork {
public:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    virtual ~AdNetwork() = default;

    // Adding a listener twice still gives it each report once.
    void AddListener(AdListener& listener);
    void RemoveListener(AdListener& listener);

    // May be called more than once.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // Readiness of the default placement.
    virtual bool IsReady() const = 0;
    virtual void Show() = 0;
    virtual void Show(const std::string& placementId) = 0;

    // Reports queued while delivering wait for the next call.
    void DeliverPending();

protected:
    void QueueReady(const std::string& placementId);
    void QueueError(const std::string& message);
    void QueueStart(const std::string& placementId);
    void QueueFinish(const std::string& placementId, ShowResult result);

private:
    enum class ReportKind { Ready, Error, Start, Finish };
    struct Report {
        ReportKind kind;
        std::string text;  // the placement, or the error message
        ShowResult result = ShowResult::Failed;
    };

    void Queue(Report report);
    static void Deliver(const Report& report, AdListener& listener);

    std::vector<AdListener*> listeners_;  // null: removed while delivering
    std::mutex pendingMutex_;
    std::vector<Report> pending_;
    std::vector<Report> delivering_;
    bool isDelivering_ = false;
};

}  // namespace engine
