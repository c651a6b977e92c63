#include "game/Scripts/Managers/AdsManager.h"

#include "engine/core/Scene.h"

namespace game {

ink::Ref<AdsManager> AdsManager::instance;

void AdsManager::Awake()
{
    if (instance && instance.get() != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    gameObject().SetPersistent(true);
}

void AdsManager::ShowBanner()
{
    if (!_adsEnabled) return;
    _showingBannerAd = true;
}

void AdsManager::HideBanner()
{
    if (!_adsEnabled) return;
    _showingBannerAd = false;
}

void AdsManager::ShowRewardVideo(RewardAdCallback /*callback*/)
{
    // No network is ready: no ad is shown and the hand-off is never called.
}

void AdsManager::DestoyAllAds()
{
    HideBanner();
    _adsEnabled = false;
}

}  // namespace game
