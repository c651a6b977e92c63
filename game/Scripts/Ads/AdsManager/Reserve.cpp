// The reserve network: wired in beside the other two, started only by InitYandex, which the
// game's own start-up does not call. Until then every reserve step finds no ad.
#include "engine/core/Log.h"
#include "game/Scripts/Ads/AdsManager.h"

namespace game {

using ink::ads::AdError;
using ink::ads::AdFormat;
using ink::ads::FullScreenAd;

namespace {

// These four ids are used only while _useTestAds is set; YandexAdUnit returns them in place of the
// configured units.
constexpr const char* kDemoBanner = "demo -banner-yandex";
constexpr const char* kDemoInterstitial = "demo -interstitial-yandex";
constexpr const char* kDemoRewarded = "demo -rewarded-yandex";
constexpr const char* kDemoAppOpen = "demo -appopenad-yandex";

}  // namespace

// Builds the unit id from the publisher number and a digit for the kind: 1 banner, 2 interstitial,
// 3 rewarded, 4 app-open. With publisher number 123, the interstitial is "R-M-123-2".
std::string AdsManager::YandexAdUnit(int kindDigit, const char* demoId) const
{
    if (_useTestAds) return demoId;
    return "R-M-" + _adsConfig.yandexPublisherNumber() + "-" + std::to_string(kindDigit);
}

void AdsManager::InitYandex()
{
    if (!_dispatcher) return;  // not the live manager
    _reserveNetwork = NetworkNamed(RESERVENETWORK);
    if (!_reserveNetwork) return;
    // The loaders must exist before the requests below, since a full-screen request without its
    // loader returns without doing anything.
    appOpenAdLoader = _reserveNetwork->CreateLoader(AdFormat::AppOpen);
    interstitialAdLoader = _reserveNetwork->CreateLoader(AdFormat::Interstitial);
    rewardedAdLoader = _reserveNetwork->CreateLoader(AdFormat::Rewarded);
    // (This platform has no app-state observer to subscribe to.)
    RequestYandexBanner();
    RequestYandexAppOpenAd();
    RequestYandexInterstitial();
    RequestYandexRewardedAd();
}

void AdsManager::RequestYandexBanner()
{
    if (!_reserveNetwork) return;
    // Set ahead of the request in every reserve load, so that the setting is in place when the ad
    // is asked for.
    _reserveNetwork->SetUserAgeRestricted(true);
    // The old banner is destroyed before its pointer is overwritten, as the manager holds one
    // reserve banner at a time.
    if (banner) banner->Destroy();
    banner = _reserveNetwork->CreateBanner(YandexAdUnit(1, kDemoBanner), ink::ads::kStandardBanner,
                                           ink::ads::BannerPosition::BottomCenter);
    // The callbacks only log. ShowBanner falls back to this banner whenever it exists, without
    // asking whether it has loaded.
    banner->Load({Posted<>([] { ink::Log::Info("Banner Ad Loaded"); }),
                  Posted<const AdError&>([](AdError) { ink::Log::Info("Banner Ad Failed to Load"); })});
    // Kept hidden until ShowBanner finds neither of the other networks' banners loaded.
    banner->Hide();
    DisplayMessage("Banner is requested");
}

void AdsManager::RequestYandexAppOpenAd()
{
    if (!_reserveNetwork || !appOpenAdLoader) return;
    _reserveNetwork->SetUserAgeRestricted(true);
    // The old ad is released as well as destroyed, so ShowAppOpenAd reports "not ready" until the
    // new one arrives.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    appOpenAdLoader->Load(
        YandexAdUnit(4, kDemoAppOpen),
        Posted<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(
            [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                // The ad decides success. Without one the error may still be absent, so value_or
                // supplies a default instead of reading an empty optional.
                if (ad)
                    appOpenAd = ad;
                else
                    DisplayMessage("AppOpenAd failed to load: " + error.value_or(AdError{}).message);
            }));
    DisplayMessage("AppOpenAd is requested");
}

// The common load path for interstitials and rewarded videos. The callback keeps references to
// slot and loaded and uses them after this call has returned, so both must be members of this
// manager, never locals; Posted skips the callback once the manager is gone.
void AdsManager::RequestYandexFullScreen(ink::ads::AdLoader* loader, std::shared_ptr<FullScreenAd>& slot,
                                         std::atomic<bool>& loaded, int kindDigit, const char* demoId)
{
    if (!_reserveNetwork || !loader) return;
    _reserveNetwork->SetUserAgeRestricted(true);
    if (slot) {
        slot->Destroy();
        slot.reset();
    }
    loader->Load(YandexAdUnit(kindDigit, demoId),
                 Posted<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(
                     [&slot, &loaded](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) {
                         // Slot and flag are written together on the main thread: a failed load
                         // leaves null and false.
                         slot = ad;
                         loaded = ad != nullptr;
                     }));
}

void AdsManager::RequestYandexInterstitial()
{
    RequestYandexFullScreen(interstitialAdLoader.get(), interstitial, yandexInterstitialAd, 2,
                            kDemoInterstitial);
    // The helper returns silently when there is no reserve network, so the check is repeated to
    // avoid announcing a request that was not made.
    if (_reserveNetwork) DisplayMessage("Interstitial is requested");
}

void AdsManager::RequestYandexRewardedAd()
{
    RequestYandexFullScreen(rewardedAdLoader.get(), rewardedAd, yandexRewardedAd, 3, kDemoRewarded);
    if (_reserveNetwork) DisplayMessage("Rewarded Ad is requested");
}

// The last step of ShowInterstitial(bool), also callable directly. It tests the slot itself, which
// is null until a reserve load has delivered an ad.
void AdsManager::ShowInterstitial()
{
    if (!interstitial) {
        DisplayMessage("Interstitial is not ready yet");
        return;
    }
    interstitial->Show({
        .shown = Posted<>([this] { DisplayMessage("Interstitial shown"); }),
        .clicked = Posted<>([this] { DisplayMessage("Interstitial clicked"); }),
        .showFailed = Posted<const AdError&>(
            [this](AdError e) { DisplayMessage("Interstitial failed to show: " + e.message); }),
        .closed = Posted<const ink::ads::AdClosed&>([this](ink::ads::AdClosed) {
            DisplayMessage("Interstitial dismissed");
            // The request destroys the dismissed ad and loads the next, keeping the reserve
            // supplied after each showing.
            RequestYandexInterstitial();
        }),
    });
}

void AdsManager::ShowAppOpenAd()
{
    if (!appOpenAd) {
        DisplayMessage("AppOpenAd is not ready yet");
        return;
    }
    appOpenAd->Show({
        .shown = Posted<>([this] { DisplayMessage("AppOpenAd shown"); }),
        .clicked = Posted<>([this] { DisplayMessage("AppOpenAd clicked"); }),
        .showFailed = Posted<const AdError&>(
            [this](AdError e) { DisplayMessage("AppOpenAd failed to show: " + e.message); }),
        .closed = Posted<const ink::ads::AdClosed&>(
            [this](ink::ads::AdClosed) { DisplayMessage("AppOpenAd dismissed"); }),
    });
}

void AdsManager::ShowRewardedAd()
{
    // 0 ties the showing to no hand-off, so a video started this way plays without paying out
    // through the reward callback.
    ShowRewardedAd(0);
}

// The handlers carry the show number with them, and DeliverReward ignores one that is no longer
// current. If show 3 reports its reward after show 4 has been requested, the callback waiting for
// 4 is left alone.
void AdsManager::ShowRewardedAd(int show)
{
    if (!rewardedAd) {
        DisplayMessage("RewardedAd is not ready yet");
        return;
    }
    rewardedAd->Show({
        .shown = Posted<>([this] { DisplayMessage("RewardedAd shown"); }),
        .clicked = Posted<>([this] { DisplayMessage("RewardedAd clicked"); }),
        .showFailed = Posted<const AdError&>([this, show](AdError e) {
            DisplayMessage("RewardedAd failed to show: " + e.message);
            // A video that failed to show can earn nothing, so the hand-off ends at once, without
            // the grace period a close gets.
            DeliverReward(show, false);
        }),
        // The reserve network's reward reaches the hand-off like the others' do.
        .rewardEarned = Posted<const ink::ads::AdReward&>([this, show](ink::ads::AdReward reward) {
            DisplayMessage("RewardedAd rewarded: " + std::to_string(reward.amount));
            // The network's amount is only logged. The player gets rewardAdCoins: with that set to
            // 50, a reported amount of 1 still pays 50.
            DeliverReward(show, true);
        }),
        .closed = Posted<const ink::ads::AdClosed&>([this, show](ink::ads::AdClosed) {
            DisplayMessage("RewardedAd dismissed");
            // If the reward has already been delivered nothing is pending and this does nothing;
            // otherwise it starts the REWARDGRACE wait of one second.
            OnRewardedVideoClosed(show);
            // Replacing the video now does not disturb that wait, which knows the showing by its
            // number and not by the ad object.
            RequestYandexRewardedAd();
        }),
    });
}

}  // namespace game
