/*
 * Hides its button when enabled without a run link, and on a press hands the link to the social
 * client.
 */
#include "game/level/ShareRunButton.h"

#include "engine/core/GameObject.h"
#include "engine/services/AppServices.h"
#include "engine/services/SocialClient.h"

namespace game {

void ShareRunButton::OnEnable() {
    if (!engine::AppServices::current().RunLink()) gameObject().SetActive(false);
}

void ShareRunButton::Share() {
    engine::AppServices& services = engine::AppServices::current();
    // Asked for again at the press; if there is no link by then, nothing is shared.
    const std::optional<std::string> link = services.RunLink();
    if (!link) return;
    engine::ShareRequest request;
    request.link = *link;
    request.title = "Skyquill";
    request.description = "Watch my Skyquill run, then beat it.";
    // The result is ignored.
    services.social().ShareLink(request, [](const engine::ShareResult&) {});
}

void ShareRunButton::Register(engine::TypeBuilder<ShareRunButton>& t) { t.op("Share", &ShareRunButton::Share); }

}  // namespace game
