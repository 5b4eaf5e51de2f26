#pragma once

#include "engine/services/ServiceEvent.h"
#include "engine/services/SocialClient.h"

#include <vector>

namespace engine {

// The social client of a headless run: every share ends, at the next
// delivery, with the result the script set.
class ScriptedSocialClient final : public SocialClient {
public:
    explicit ScriptedSocialClient(ServiceEventFn onEvent = {}) : onEvent_(std::move(onEvent)) {}

    bool IsInitialized() const override { return initialized_; }
    void Init() override;
    void ActivateApp() override;
    void ShareLink(const ShareRequest& request, Completion completion) override;
    void LogOut() override;

    // A share that went through until the script says otherwise; it holds for every later share.
    void SetNextResult(ShareResult result) { nextResult_ = std::move(result); }

    const std::vector<ShareRequest>& shares() const { return shares_; }
    int activations() const { return activations_; }
    int logOuts() const { return logOuts_; }

private:
    void Emit(const nlohmann::ordered_json& event) const;

    ServiceEventFn onEvent_;
    bool initialized_ = false;
    ShareResult nextResult_;
    std::vector<ShareRequest> shares_;
    int activations_ = 0;
    int logOuts_ = 0;
};

}  // namespace engine
