#pragma once
// The game's ad mediation: one manager for the whole run (it survives scene reloads) that counts
// launches, gathers consent, starts the ad networks and shows banners, interstitials, the app-open
// ad and rewarded videos, taking for each kind the first network that has one ready. Its
// operations are split by kind under AdsManager/.
//
// Three networks, by role: the primary network (ad units, a consent form), the vendor network
// (placements loaded and shown by id) and a reserve network that is wired in but not started.
// Their callbacks come on other threads; every one of them is handed to the main-thread
// dispatcher before it touches the manager, the reward hand-off or the scene.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Scripts/Ads/AdsConfig.h"

namespace game {

class GoogleMobileAdsConsentController;

// The outcome of a rewarded video: completed when the player earned the reward; amount is
// rewardAdCoins then, 0 otherwise.
using RewardAdCallback = std::function<void(bool completed, int32_t amount)>;
using RewardAdLoaded = std::function<void(bool succes)>;

// How a vendor placement's showing ended.
enum class VendorAdsShowCompletionState { COMPLETED, SKIPPED, UNKNOWN };

class AdsManager final : public ink::Component
{
    INK_COMPONENT(AdsManager)
  public:
    AdsManager();
    // A copy is a fresh manager with the same configuration (nothing loaded, nothing started).
    AdsManager(const AdsManager& other);
    ~AdsManager() override;

    AdsConfig _adsConfig;
    static ink::Ref<AdsManager> instance;
    static std::vector<RewardAdLoaded> onRewardAdLoadedEvent;
    static RewardAdCallback _rewardAdCallback;
    std::shared_ptr<ink::ads::FullScreenAd> _interstitial;
    std::shared_ptr<ink::ads::FullScreenAd> _exitInterstitialAndroid;  // not used
    std::shared_ptr<ink::ads::BannerAd> _bannerView;
    std::shared_ptr<ink::ads::FullScreenAd> _rewardBasedVideo;
    bool _didInitializeAdsManager = false;
    ink::WaitSeconds _vendorBannerWait{0.5f};
    std::atomic<bool> _admobBannerLoaded{false};
    bool _showingBannerAd = false;
    bool _adsEnabled = true;
    bool _useTestAds = false;
    std::string _androidBannerID;
    std::string _androidInterstitialID;
    std::string _androidRewardID;
    std::string _androidAppOpenAdID;
    std::string _iosBannerID;
    std::string _iosInterstitialID;
    std::string _iosRewardID;
    std::string _iosAppOpenAdID;
    static constexpr const char* ANDROIDBANNERIDTEST = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* ANDROIDINTERSTITIALIDTEST = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* ANDROIDREWARDIDTEST = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* ANDROIDAPPOPENTEST = "ca-app-pub-3940256099942544/9257395921";
    static constexpr const char* IOSBANNERIDTEST = "ca-app-pub-3940256099942544/2934735716";
    static constexpr const char* IOSINTERSTITIALIDTEST = "ca-app-pub-3940256099942544/4411468910";
    static constexpr const char* IOSREWARDIDTEST = "ca-app-pub-3940256099942544/1712485313";
    static constexpr const char* IOSAPPOPENTEST = "ca-app-pub-3940256099942544/5575463023";
    static constexpr const char* VENDORBANNER = "banner";
    static constexpr const char* VENDORVIDEO = "video";
    static constexpr const char* VENDORREWARDVIDEO = "rewardedVideo";
    ink::Ref<GoogleMobileAdsConsentController> _consentController;
    bool _didConsentGDPRMessage = false;
    std::shared_ptr<ink::ads::FullScreenAd> _appOpenAd;
    static bool _showedInterstitialAdOnlaunch;
    std::atomic<bool> _vendorBannerReady{false};
    std::atomic<bool> _vendorVideoReady{false};
    std::atomic<bool> _vendorRewardReady{false};
    std::shared_ptr<ink::ads::BannerAd> banner;
    std::unique_ptr<ink::ads::AdLoader> appOpenAdLoader;
    std::shared_ptr<ink::ads::FullScreenAd> appOpenAd;
    std::unique_ptr<ink::ads::AdLoader> interstitialAdLoader;
    std::shared_ptr<ink::ads::FullScreenAd> interstitial;
    std::unique_ptr<ink::ads::AdLoader> rewardedAdLoader;
    std::shared_ptr<ink::ads::FullScreenAd> rewardedAd;
    std::string message;
    std::atomic<bool> yandexRewardedAd{false};
    std::atomic<bool> yandexInterstitialAd{false};

    // The networks the configuration names, and how long a late reward is waited for once its
    // video has closed.
    static constexpr const char* PRIMARYNETWORK = "primary";
    static constexpr const char* VENDORNETWORK = "vendor";
    static constexpr const char* RESERVENETWORK = "reserve";
    static constexpr float REWARDGRACE = 1.0f;
    static constexpr const char* LAUNCHCOUNT = "LaunchCount";

    // Start-up (AdsManager/Startup.cpp).
    void Awake() override;
    void StartTheAdsManager();
    void StartAdManager();
    void DisplayMessage(const std::string& text);
    void DestoyAllAds();
    // The vendor network's listeners.
    void OnInitializationComplete();
    void OnInitializationFailed(const std::string& error, const std::string& text);
    void OnVendorAdsAdLoaded(const std::string& placementId);
    void OnVendorAdsFailedToLoad(const std::string& placementId, const std::string& error,
                                 const std::string& text);
    void OnVendorAdsShowFailure(const std::string& placementId, const std::string& error,
                                const std::string& text);
    void OnVendorAdsShowStart(const std::string& placementId);
    void OnVendorAdsShowClick(const std::string& placementId);
    void OnVendorAdsShowComplete(const std::string& placementId, VendorAdsShowCompletionState state);

    // Banners (AdsManager/Banner.cpp).
    void ShowBanner();
    void HideBanner();
    bool showingBannerAd() const { return _showingBannerAd; }
    static float DeviceDiagonalSizeInInches();
    void ShowVendorBannerAd();
    void HideVendorBannerAd();
    void ShowYandexBannerAd();
    void HideYandexBannerAd();
    int GetScreenWidthDp() const;

    // Interstitials and the app-open ad (AdsManager/Interstitial.cpp).
    bool interstitialAdReady();
    bool VendorInterstitialAdReady();
    void ShowInterstitial(bool forceLoadVendorAd);
    void ShowVendorInterstitial();
    void ShowInterstitial();
    void ShowYandexInterAd() { ShowInterstitial(); }
    void ShowAppOpenAd();
    void ShowYandexAppOpen() { ShowAppOpenAd(); }
    // The screens' way to offer an interstitial: the loading notice "Showing Ad", `delay` seconds
    // later the interstitial, the notice hidden, then `after`. Runs on this manager, so it outlives
    // a scene reload and reaches the scene that is current when it fires.
    void ShowInterstitialWithNotice(float delay, std::function<void()> after = {});

    // Rewarded videos and the reward hand-off (AdsManager/Rewarded.cpp).
    bool rewardVideoReady();
    void ShowRewardVideo(RewardAdCallback callback);
    void ShowVendorReward();
    void ShowRewardedAd();
    void ShowYandexRewardAd() { ShowRewardedAd(); }
    bool VendorRewardAdReady() const { return _vendorRewardReady; }
    void CheckForRewardAd();

    // The reserve network (AdsManager/Reserve.cpp); nothing starts it unless asked.
    void InitYandex();

    // Test and diagnostic reads.
    bool adsEnabled() const { return _adsEnabled; }
    static bool RewardPending() { return static_cast<bool>(_rewardAdCallback); }
    // Puts the run-wide state back to how a process starts.
    static void ResetStatics();

  private:
    friend class AdsManagerProbe;

    void GetConsentBeforeStartingAds();
    void InitializeGoogleMobileAdsConsent();
    void Init();
    ink::ads::AdNetwork* NetworkNamed(const char* name);
    ink::ads::AdLoader& Loader(std::unique_ptr<ink::ads::AdLoader>& slot, ink::ads::AdNetwork& network,
                               ink::ads::AdFormat format);

    void RequestBanner();
    ink::Routine RequestVendorBannerAd();
    ink::ads::BannerAd* VendorBanner();
    float BannerScale() const;

    void RequestInterstitial();
    void RequestAppOpen();
    void OnAppOpenLoaded(std::shared_ptr<ink::ads::FullScreenAd> ad, std::optional<ink::ads::AdError> error);
    bool TitleScreenUp() const;
    ink::Routine ShowAppOpenAfterNotice();
    ink::Routine InterstitialAfterNotice(float delay, std::function<void()> after);

    void RequestRewardBasedVideo();
    void LoadVendorPlacement(const std::string& placementId);
    void SetVendorReady(const std::string& placementId, bool ready);
    void ShowVendorPlacement(const std::string& placementId, int rewardShow);
    ink::Routine CheckForRewardAdLoop();
    void TellRewardListeners(bool ready);
    void OnRewardEarned(int show, const ink::ads::AdReward& reward);
    void OnRewardedVideoClosed(int show);
    void DeliverReward(int show, bool completed);
    ink::Routine RewardCloseGrace(int show);

    void RequestYandexBanner();
    void RequestYandexAppOpenAd();
    void RequestYandexInterstitial();
    void RequestYandexRewardedAd();
    void RequestYandexFullScreen(ink::ads::AdLoader* loader, std::shared_ptr<ink::ads::FullScreenAd>& slot,
                                 std::atomic<bool>& loaded, int kindDigit, const char* demoId);
    std::string YandexAdUnit(int kindDigit, const char* demoId) const;
    void ShowRewardedAd(int show);

    // A network callback that hands `work` to the main thread, where it runs on this manager if
    // the manager still exists. Nothing else may happen on the network's thread.
    template <class... A, class F>
    std::function<void(A...)> Posted(F work)
    {
        ink::Dispatcher* dispatcher = _dispatcher;
        std::shared_ptr<ink::Lifetime> life = GetLifetime();
        return [dispatcher, life, work = std::move(work)](A... args) {
            dispatcher->Post([life, work, args...] {
                if (life->alive) work(args...);
            });
        };
    }

    ink::Dispatcher* _dispatcher = nullptr;
    ink::ads::AdNetwork* _primaryNetwork = nullptr;
    ink::ads::AdNetwork* _vendorNetwork = nullptr;
    ink::ads::AdNetwork* _reserveNetwork = nullptr;
    std::unique_ptr<ink::ads::AdLoader> _interstitialLoader, _rewardedLoader, _appOpenLoader;
    std::unique_ptr<ink::ads::AdLoader> _vendorVideoLoader, _vendorRewardLoader;
    std::map<std::string, std::shared_ptr<ink::ads::FullScreenAd>> _vendorAds;
    std::shared_ptr<ink::ads::BannerAd> _vendorBanner;
    // Which showing the pending hand-off belongs to; every show request starts a new one.
    static int _rewardHandOffShow;
    int _rewardShows = 0;
};

}  // namespace game
