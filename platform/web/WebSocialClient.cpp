/*
 * One share runs at a time, with the waiting completion doubling as the busy mark.
 */
#include "platform/web/WebSocialClient.h"

#include <utility>

namespace platform {

WebSocialClient::WebSocialClient(RequestHandler onShare) : onShare_(std::move(onShare)) {}

void WebSocialClient::ShareLink(const engine::ShareRequest& request, Completion completion) {
    if (waiting_) {
        QueueCompletion(std::move(completion), {false, "a share is already under way"});
        return;
    }
    // The page may answer before it returns (the clipboard's copy).
    waiting_ = std::move(completion);
    onShare_(request);
}

void WebSocialClient::Ended(const engine::ShareResult& result) {
    if (!waiting_) return;
    // The slot is emptied as the completion is queued, so a second answer finds nothing waiting
    // and is ignored.
    QueueCompletion(std::exchange(waiting_, nullptr), result);
}

}  // namespace platform
