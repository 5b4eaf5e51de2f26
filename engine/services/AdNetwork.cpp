/*
 * Carries reports from the threads that queue them to the listeners. Queue appends under a mutex;
 * DeliverPending swaps the whole batch out under the same mutex and calls the listeners after
 * releasing it, so a callback may queue, add or remove without deadlock. The listener list has no
 * lock and belongs to the delivering thread.
 */
#include "engine/services/AdNetwork.h"

#include <algorithm>

namespace engine {

void AdNetwork::AddListener(AdListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void AdNetwork::RemoveListener(AdListener& listener) {
    const auto found = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (found == listeners_.end()) {
        return;
    }
    if (isDelivering_) {
        *found = nullptr;  // the delivery loop is walking the list
    } else {
        listeners_.erase(found);
    }
}

void AdNetwork::DeliverPending() {
    // A nested call would otherwise swap and clear the batch that the outer loop is walking.
    if (isDelivering_) {
        return;  // called from inside a callback
    }
    {
        const std::lock_guard lock(pendingMutex_);
        delivering_.swap(pending_);
    }
    isDelivering_ = true;
    // A listener added by a callback goes to the end of the list, so it still gets the report in
    // hand and those after it.
    for (const Report& report : delivering_) {
        // By index: a callback may add listeners, which may reallocate.
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i]) {
                Deliver(report, *listeners_[i]);
            }
        }
    }
    isDelivering_ = false;
    delivering_.clear();
    // Slots nulled by RemoveListener can go now that no loop depends on the indexes.
    std::erase(listeners_, nullptr);
}

void AdNetwork::QueueReady(const std::string& placementId) { Queue({ReportKind::Ready, placementId}); }

void AdNetwork::QueueError(const std::string& message) { Queue({ReportKind::Error, message}); }

void AdNetwork::QueueStart(const std::string& placementId) { Queue({ReportKind::Start, placementId}); }

void AdNetwork::QueueFinish(const std::string& placementId, ShowResult result) {
    Queue({ReportKind::Finish, placementId, result});
}

void AdNetwork::Queue(Report report) {
    const std::lock_guard lock(pendingMutex_);
    pending_.push_back(std::move(report));
}

void AdNetwork::Deliver(const Report& report, AdListener& listener) {
    switch (report.kind) {
        case ReportKind::Ready: listener.OnAdsReady(report.text); break;
        case ReportKind::Error: listener.OnAdsDidError(report.text); break;
        case ReportKind::Start: listener.OnAdsDidStart(report.text); break;
        case ReportKind::Finish: listener.OnAdsDidFinish(report.text, report.result); break;
    }
}

}  // namespace engine
