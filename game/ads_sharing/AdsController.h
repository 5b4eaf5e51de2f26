#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/AdListener.h"

#include <string>

namespace game {

// Shows interstitial and rewarded advertisements and opens the reward board
// of the scene in play when a rewarded one was watched to the end.
class AdsController : public engine::Component, public engine::AdListener {
public:
    static inline engine::ObjectRef<AdsController> adsInstance;

    void DisplayInterstitialAd();
    void DisplayRewardedVideoAd();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, engine::ShowResult result) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Register(engine::TypeBuilder<AdsController>& t);

private:
    bool isRewardedVideoAd = false;
    std::string googlePlayStoreID;
    bool adsTestMode = false;
    std::string rewardedAdPlacementID = "rewardedVideo";
};

}  // namespace game
