/*
 * Plays an advertisement network from a script: calls are recorded and emitted as events, and
 * their outcomes are queued as notices. Show needs SetReady(true) first, and otherwise does
 * nothing.
 */
#include "engine/services/ScriptedAdNetwork.h"

#include <nlohmann/json.hpp>

namespace engine {

void ScriptedAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    initializations_.push_back({gameId, testMode});
    Emit({{"ad", "init"}, {"gameId", gameId}, {"testMode", testMode}});
    if (gameId.empty()) {
        QueueError("initialised without a game identifier");
        return;
    }
    initialized_ = true;
    if (ready_) {
        QueueReady(defaultPlacement);
    }
}

void ScriptedAdNetwork::Show(const std::string& placementId) {
    if (!ready_) {
        return;
    }
    shows_.push_back(placementId);
    Emit({{"ad", "show"}, {"placement", placementId}});
    QueueStart(placementId);
    QueueFinish(placementId, nextResult_);
}

void ScriptedAdNetwork::SetReady(bool ready) {
    // Only the change to ready after Initialize queues a notice; if SetReady came first,
    // Initialize queues it instead.
    if (ready && !ready_ && initialized_) {
        QueueReady(defaultPlacement);
    }
    ready_ = ready;
}

void ScriptedAdNetwork::Emit(const nlohmann::ordered_json& event) const {
    if (onEvent_) {
        onEvent_(event);
    }
}

}  // namespace engine
