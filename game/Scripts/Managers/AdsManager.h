#pragma once
// The ad manager as the game core reaches it: one manager for the whole run, and the banner's
// show/hide state. The ad networks, consent and the other formats come with the monetization layer.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The reward hand-off: told once whether the player earned a rewarded ad's reward, and how much.
using RewardAdCallback = std::function<void(bool completed, int amount)>;

class AdsManager final : public ink::Component
{
    INK_COMPONENT(AdsManager)
  public:
    static ink::Ref<AdsManager> instance;

    void Awake() override;
    void ShowBanner();
    void HideBanner();
    bool showingBannerAd() const { return _showingBannerAd; }
    bool adsEnabled() const { return _adsEnabled; }
    void DestoyAllAds();

    // Rewarded video. No ad network runs in this build yet, so no video is ever ready and a show
    // hands nothing off; the networks replace both.
    bool rewardVideoReady() const { return false; }
    void ShowRewardVideo(RewardAdCallback callback);

  private:
    bool _adsEnabled = true;
    bool _showingBannerAd = false;
};

}  // namespace game
