#pragma once
// The ad manager as the game core reaches it: one manager for the whole run, and the banner's
// show/hide state. The ad networks, consent and the other formats come with the monetization layer.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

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

  private:
    bool _adsEnabled = true;
    bool _showingBannerAd = false;
};

}  // namespace game
