#pragma once

#include "engine/services/ShowResult.h"

#include <string>

namespace engine {

// Receives the advertisement network's reports, on the main thread, during
// AdNetwork::DeliverPending.
class AdListener {
public:
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;

protected:
    ~AdListener() = default;
};

}  // namespace engine
