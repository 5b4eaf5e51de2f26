#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/ShareResult.h"

namespace game {

// Shares the game's link on the social network from the menu and opens the
// share reward board after a successful share, until the reward is collected.
class FacebookController final : public engine::Component {
public:
    void ShareLinkButton();

    void Awake() override;

    static void Register(engine::TypeBuilder<FacebookController>& t);

private:
    void OnShare(const engine::ShareResult& result);
};

}  // namespace game
