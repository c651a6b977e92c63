#include "game/Scene/AdsBuilder.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/Ads/GoogleMobileAdsConsentController.h"

namespace game {

AdsManager& BuildAdsManager(ink::Scene& scene)
{
    ink::SceneObject& root = scene.CreateObject("AdsManager");
    ink::SceneObject& consent = scene.CreateObject("GoogleMobileAdsConsentController", &root);
    auto& ads = root.AddComponent<AdsManager>();
    ads._consentController = &consent.AddComponent<GoogleMobileAdsConsentController>();

    // The game has no ad accounts of its own yet: it runs on test ads, so the networks' public
    // test units and test modes are used and the account fields stay empty until there are
    // accounts to put in them.
    AdsConfig& config = ads._adsConfig;
    config._useAds = true;
    config._useTestAds = true;
    config._rewardAdCoins = 1;
    // A build may switch ads off, or test ads off (the desktop's --ads words ads=off, testads=off).
    if (ink::ads::AdServices* platform = scene.runtime().services().ads) {
        const ink::ads::AppAdConfig build = platform->AppConfig();
        if (build.useAds) config._useAds = *build.useAds;
        if (build.useTestAds) config._useTestAds = *build.useTestAds;
    }
    return ads;
}

}  // namespace game
