/*
 * Records each call in a flag, counter or list and then emits it as a trace event; ShareLink alone
 * also queues a completion, which waits for the base class's DeliverPending.
 */
#include "engine/services/ScriptedSocialClient.h"

#include <nlohmann/json.hpp>

namespace engine {

void ScriptedSocialClient::Init() {
    initialized_ = true;
    Emit({{"share", "init"}});
}

void ScriptedSocialClient::ActivateApp() {
    ++activations_;
    Emit({{"share", "activate"}});
}

void ScriptedSocialClient::ShareLink(const ShareRequest& request, Completion completion) {
    shares_.push_back(request);
    Emit({{"share", "link"},
          {"link", request.link},
          {"title", request.title},
          {"description", request.description},
          {"picture", request.picture}});
    // The result is taken by value now, so a later SetNextResult does not change shares already
    // queued.
    QueueCompletion(std::move(completion), nextResult_);
}

void ScriptedSocialClient::LogOut() {
    ++logOuts_;
    Emit({{"share", "logout"}});
}

void ScriptedSocialClient::Emit(const nlohmann::ordered_json& event) const {
    if (onEvent_) {
        onEvent_(event);
    }
}

}  // namespace engine
