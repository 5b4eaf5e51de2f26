/*
 * Sets up the social client when the component wakes, sends a share request when the button is
 * pressed, and deals with the answer in a callback. A successful answer opens the menu's collect
 * board as long as the saved shared flag is 0. The flag is only read here, so each further success
 * opens the board again while it stays 0.
 */
#include "game/ads_sharing/FacebookController.h"

#include "engine/core/ObjectRef.h"
#include "engine/services/AppServices.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "engine/services/SocialClient.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCue.h"
#include "game/menu/MenuController.h"
#include "game/menu/PreferenceKeys.h"

namespace game {

namespace {

engine::SocialClient& Client() { return engine::AppServices::current().social(); }

}  // namespace

void FacebookController::Awake() {
    if (Client().IsInitialized()) {
        Client().ActivateApp();
    } else {
        Client().Init();
    }
}

void FacebookController::ShareLinkButton() {
    engine::ShareRequest request;
    request.link = engine::AppServices::current().settings().GetString("share.link");
    request.title = "Play This Awesome Skyquill Game";
    request.description = "Download it from Play Store";
    // The dialog may end after this menu is gone: then its answer is dropped.
    engine::ObjectRef<FacebookController> self(this);
    // The click after this call sounds whatever the answer turns out to be.
    Client().ShareLink(request, [self](const engine::ShareResult& result) {
        if (self && !self->isDestroyed()) self->OnShare(result);
    });
    PlayClick();
}

void FacebookController::OnShare(const engine::ShareResult& result) {
    // A cancelled dialog counts the same as an error: either one logs the player out, and no board
    // opens.
    if (result.cancelled || !result.error.empty()) {
        Client().LogOut();
        return;
    }
    if (engine::PlayerPrefs::GetInt(pref_key::kFacebookShared) != 0) return;
    MenuController* menu = MenuController::menuInstance.get();
    if (menu && !menu->isDestroyed() && menu->collectBoard) menu->collectBoard->SetActive(true);
}

void FacebookController::Register(engine::TypeBuilder<FacebookController>& t) {
    t.op("ShareLinkButton", &FacebookController::ShareLinkButton);
}

}  // namespace game
