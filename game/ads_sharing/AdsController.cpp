/*
 * Plays interstitial and rewarded ads and opens a reward board once a rewarded one is watched to
 * the end. Awake reads the game id and starts listening, Start initializes the network with that
 * id, and the two display methods set isRewardedVideoAd, the flag OnAdsDidFinish later reads to
 * tell which kind has ended.
 */
#include "game/ads_sharing/AdsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AppServices.h"
#include "engine/services/Settings.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCue.h"
#include "game/level/SceneController.h"
#include "game/menu/MenuController.h"

namespace game {

namespace {

engine::AdNetwork& Network() { return engine::AppServices::current().ads(); }

// The scene's controller may be missing or on its way out, and its board
// unset: then nothing is shown.
template <class Controller> void ShowBoardOf(const engine::ObjectRef<Controller>& controller,
                                             engine::ObjectRef<engine::GameObject> Controller::*board) {
    Controller* owner = controller.get();
    if (!owner || owner->isDestroyed()) return;
    if (engine::GameObject* shown = (owner->*board).get()) shown->SetActive(true);
}

}  // namespace

void AdsController::Awake() {
    // Has to be set before Start, which passes it to the network.
    googlePlayStoreID = engine::AppServices::current().settings().GetString("ads.gameId");
    engine::DontDestroyOnLoad(gameObject());
    // The first controller to wake keeps the slot; a later one does not replace it.
    if (!adsInstance) adsInstance = this;
    Network().AddListener(*this);
}

void AdsController::Start() { Network().Initialize(googlePlayStoreID, adsTestMode); }

// The network was handed this object itself in Awake, so it must be taken off the list before it
// goes away.
void AdsController::OnDestroy() { Network().RemoveListener(*this); }

void AdsController::DisplayInterstitialAd() {
    PlayClick();
    // Cleared so that finishing an interstitial opens no reward board.
    isRewardedVideoAd = false;
    if (Network().IsReady()) Network().Show();
}

void AdsController::DisplayRewardedVideoAd() {
    PlayClick();
    isRewardedVideoAd = true;
    // The default placement's readiness stands for the rewarded one too.
    if (Network().IsReady()) Network().Show(rewardedAdPlacementID);
}

// Readiness is asked for at the moment of display, so there is nothing to note here.
void AdsController::OnAdsReady(const std::string& /*placementId*/) {}

void AdsController::OnAdsDidError(const std::string& /*message*/) {}

void AdsController::OnAdsDidStart(const std::string& /*placementId*/) {}

void AdsController::OnAdsDidFinish(const std::string& /*placementId*/, engine::ShowResult result) {
    // An ad that ended with any other result, or an interstitial, earns nothing.
    if (result != engine::ShowResult::Finished || !isRewardedVideoAd) return;
    // Spent before the board opens, so a second finish report for the same ad gives no second
    // reward.
    isRewardedVideoAd = false;
    // The scene active when the ad ends picks the board: 1 to 3 offer to continue the run, 0 shows
    // the menu's collect board, and any other index shows none.
    const int scene = engine::SceneManager::ActiveSceneIndex();
    if (scene >= 1 && scene <= 3) {
        ShowBoardOf(SceneController::instance, &SceneController::continueGamePlayBoard);
    } else if (scene == 0) {
        ShowBoardOf(MenuController::menuInstance, &MenuController::adsCollectBoard);
    }
}

// The static adsInstance outlives the objects, so the reset hook empties it and lets the next
// controller to wake claim it.
void AdsController::Register(engine::TypeBuilder<AdsController>& t) {
    t.state("isRewardedVideoAd", &AdsController::isRewardedVideoAd)
        .state("googlePlayStoreID", &AdsController::googlePlayStoreID)
        .state("adsTestMode", &AdsController::adsTestMode)
        .state("rewardedAdPlacementID", &AdsController::rewardedAdPlacementID)
        .classField("adsInstance", &adsInstance)
        .op("DisplayInterstitialAd", &AdsController::DisplayInterstitialAd)
        .op("DisplayRewardedVideoAd", &AdsController::DisplayRewardedVideoAd)
        .onReset([] { adsInstance = nullptr; });
}

}  // namespace game
