// Rewarded videos (primary, then vendor, then reserve network) and the single pending reward
// hand-off.
//
// The hand-off belongs to the showing it was given for and is called exactly once, on the main
// thread: with (true, rewardAdCoins) when that video's reward arrives, with (false, 0) when the
// video ends without one. A network may report the close before the reward of a watched video,
// so a close waits REWARDGRACE seconds for a late reward before it counts as "not completed"; a
// second reward finds nothing pending.
#include <string>

#include "engine/core/Log.h"
#include "game/Scripts/Ads/AdsManager.h"

namespace game {

using ink::ads::AdError;
using ink::ads::AdFormat;
using ink::ads::FullScreenAd;

bool AdsManager::rewardVideoReady()
{
    return (_rewardBasedVideo && _rewardBasedVideo->CanShow()) || _vendorRewardReady || yandexRewardedAd;
}

void AdsManager::TellRewardListeners(bool ready)
{
    for (const auto& listener : std::vector<RewardAdLoaded>(onRewardAdLoadedEvent))
        if (listener) listener(ready);
}

void AdsManager::RequestRewardBasedVideo()
{
    if (!_adsEnabled || !_primaryNetwork) return;
    const std::string adUnitId = _useTestAds ? ANDROIDREWARDIDTEST : _androidRewardID;
    // A spent video is destroyed but stays held until a new one replaces it.
    if (_rewardBasedVideo) _rewardBasedVideo->Destroy();
    Loader(_rewardedLoader, *_primaryNetwork, AdFormat::Rewarded)
        .Load(adUnitId,
              Posted<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(
                  [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                      if (error) {
                          ink::Log::Info("Rewarded ad failed to load with error: " + error->message);
                          if (!onRewardAdLoadedEvent.empty())
                              TellRewardListeners(_rewardBasedVideo && _rewardBasedVideo->CanShow());
                          return;
                      }
                      if (!ad) {
                          ink::Log::Info("Rewarded ad failed to load.");
                          TellRewardListeners(false);
                          return;
                      }
                      ink::Log::Info("Rewarded ad loaded.");
                      _rewardBasedVideo = ad;
                  }));
}

void AdsManager::ShowRewardVideo(RewardAdCallback callback)
{
    if (!_adsEnabled) return;
    _rewardAdCallback = std::move(callback);
    const int show = ++_rewardShows;
    _rewardHandOffShow = show;
    const bool admobReady = _rewardBasedVideo && _rewardBasedVideo->CanShow();
    ink::Log::Info(std::string("Rewarded ad loaded: ") + (admobReady ? "True" : "False") +
                   ", vendor reward ready: " + (_vendorRewardReady ? "True" : "False"));
    if (admobReady) {
        _rewardBasedVideo->Show({
            .showFailed = Posted<const AdError&>([this, show](AdError e) {
                ink::Log::Info("Rewarded ad failed to show: " + e.message);
                DeliverReward(show, false);
            }),
            .rewardEarned = Posted<const ink::ads::AdReward&>(
                [this, show](ink::ads::AdReward reward) { OnRewardEarned(show, reward); }),
            .closed = Posted<const ink::ads::AdClosed&>([this, show](ink::ads::AdClosed) {
                ink::Log::Info("HandleRewardBasedAdClosed ");
                OnRewardedVideoClosed(show);
                RequestRewardBasedVideo();
            }),
        });
        return;
    }
    if (_vendorRewardReady) {
        ShowVendorPlacement(VENDORREWARDVIDEO, show);
        return;
    }
    if (yandexRewardedAd) {
        ShowRewardedAd(show);
        return;
    }
    TellRewardListeners(false);
}

void AdsManager::ShowVendorReward()
{
    if (!_vendorRewardReady) return;
    ShowVendorPlacement(VENDORREWARDVIDEO, 0);
}

void AdsManager::ShowVendorPlacement(const std::string& placementId, int rewardShow)
{
    ink::Log::Info("Showing vendor placement " + placementId);
    auto it = _vendorAds.find(placementId);
    if (it == _vendorAds.end() || !it->second) {
        OnVendorAdsShowFailure(placementId, "NOT_READY", "the placement has not loaded");
        DeliverReward(rewardShow, false);
        return;
    }
    it->second->Show({
        .shown = Posted<>([this, placementId] { OnVendorAdsShowStart(placementId); }),
        .clicked = Posted<>([this, placementId] { OnVendorAdsShowClick(placementId); }),
        .showFailed = Posted<const AdError&>([this, placementId, rewardShow](AdError e) {
            OnVendorAdsShowFailure(placementId, "INTERNAL_ERROR", e.message);
            DeliverReward(rewardShow, false);
        }),
        .closed = Posted<const ink::ads::AdClosed&>([this, placementId, rewardShow](ink::ads::AdClosed c) {
            const auto state = c.watchedToEnd ? VendorAdsShowCompletionState::COMPLETED
                                              : VendorAdsShowCompletionState::SKIPPED;
            OnVendorAdsShowComplete(placementId, state);
            // Only a rewarded placement's outcome reaches the hand-off: an interstitial that
            // happens to finish while one is pending earns nothing.
            if (placementId == VENDORREWARDVIDEO)
                DeliverReward(rewardShow, state == VendorAdsShowCompletionState::COMPLETED);
        }),
    });
}

void AdsManager::OnVendorAdsShowComplete(const std::string& placementId, VendorAdsShowCompletionState state)
{
    ink::Log::Info("Vendor ad show complete: " + placementId);
    // The flag changes when the reload reports.
    if (placementId == VENDORVIDEO || placementId == VENDORREWARDVIDEO) LoadVendorPlacement(placementId);
    if (state == VendorAdsShowCompletionState::COMPLETED)
        ink::Log::Info("The ad was successfully shown.");
    else
        ink::Log::Info(std::string("The ad failed to be shown. showCompletionState ") +
                       (state == VendorAdsShowCompletionState::SKIPPED ? "SKIPPED" : "UNKNOWN"));
}

void AdsManager::OnRewardEarned(int show, const ink::ads::AdReward& reward)
{
    ink::Log::Info("Rewarded ad granted a reward: " + std::to_string(reward.amount));
    DeliverReward(show, true);
}

void AdsManager::OnRewardedVideoClosed(int show)
{
    if (!_rewardAdCallback || _rewardHandOffShow != show) return;
    StartRoutine(RewardCloseGrace(show));
}

ink::Routine AdsManager::RewardCloseGrace(int show)
{
    co_await ink::WaitSeconds(REWARDGRACE);
    DeliverReward(show, false);
}

void AdsManager::DeliverReward(int show, bool completed)
{
    if (show == 0 || show != _rewardHandOffShow || !_rewardAdCallback) return;
    RewardAdCallback handOff = std::move(_rewardAdCallback);
    _rewardAdCallback = nullptr;
    handOff(completed, completed ? _adsConfig.rewardAdCoins() : 0);
}

ink::Routine AdsManager::CheckForRewardAdLoop()
{
    co_await ink::WaitSeconds(1);
    for (;;) {
        CheckForRewardAd();
        co_await ink::WaitSeconds(5);
    }
}

void AdsManager::CheckForRewardAd()
{
    if (!onRewardAdLoadedEvent.empty()) TellRewardListeners(rewardVideoReady());
}

}  // namespace game
