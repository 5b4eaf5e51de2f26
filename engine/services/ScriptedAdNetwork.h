#pragma once

#include "engine/services/AdNetwork.h"
#include "engine/services/ServiceEvent.h"

#include <string>
#include <vector>

namespace engine {

// The advertisement network of a headless run: it answers as the script
// says. A show, when ready, reports started and then finished with the
// scripted result, both at the next delivery.
class ScriptedAdNetwork final : public AdNetwork {
public:
    struct Initialization {
        std::string gameId;
        bool testMode = false;
    };

    // The placement that Show() without a name shows.
    static inline const std::string defaultPlacement = "default";

    explicit ScriptedAdNetwork(ServiceEventFn onEvent = {}) : onEvent_(std::move(onEvent)) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override { return ready_; }
    void Show() override { Show(defaultPlacement); }
    void Show(const std::string& placementId) override;

    // Not ready until the script says so; becoming ready once initialised
    // reports the default placement ready.
    void SetReady(bool ready);
    // Finished until the script says otherwise; it holds for every later show.
    void SetNextResult(ShowResult result) { nextResult_ = result; }

    const std::vector<Initialization>& initializations() const { return initializations_; }
    // The placements shown, in order; shows refused while not ready are not here.
    const std::vector<std::string>& shows() const { return shows_; }

private:
    void Emit(const nlohmann::ordered_json& event) const;

    ServiceEventFn onEvent_;
    bool ready_ = false;
    bool initialized_ = false;
    ShowResult nextResult_ = ShowResult::Finished;
    std::vector<Initialization> initializations_;
    std::vector<std::string> shows_;
};

}  // namespace engine
