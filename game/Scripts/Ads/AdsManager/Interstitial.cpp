// Interstitials (primary, then vendor, then reserve network) and the app-open ad of every second
// launch.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using ink::ads::AdError;
using ink::ads::AdFormat;
using ink::ads::FullScreenAd;

namespace {

const char* Bool(bool b)
{
    return b ? "True" : "False";
}

}  // namespace

// Replaces the primary network's interstitial. The result is handled on the main thread, and a
// failed load leaves _interstitial as it was.
void AdsManager::RequestInterstitial()
{
    if (!_adsEnabled || !_primaryNetwork) return;
    const std::string adUnitId = _useTestAds ? ANDROIDINTERSTITIALIDTEST : _androidInterstitialID;
    // The destroyed ad stays in the pointer until a new one arrives, which is why readiness is
    // tested with CanShow and not by the pointer alone.
    if (_interstitial) _interstitial->Destroy();
    Loader(_interstitialLoader, *_primaryNetwork, AdFormat::Interstitial)
        .Load(adUnitId,
              Posted<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(
                  [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                      if (error) {
                          ink::Log::Info("Interstitial ad failed to load with error: " + error->message);
                          return;
                      }
                      if (!ad) {
                          ink::Log::Info("Interstitial ad failed to load.");
                          return;
                      }
                      ink::Log::Info("Interstitial ad loaded.");
                      _interstitial = ad;
                  }));
}

bool AdsManager::VendorInterstitialAdReady()
{
    const bool ready = _vendorVideoReady;
    ink::Log::Info(std::string("Vendor interstitial ready: ") + Bool(ready));
    return ready;
}

bool AdsManager::interstitialAdReady()
{
    // Evaluation stops at the first network that is ready, so the vendor flag is read and logged
    // only when the primary ad cannot show.
    return (_interstitial && _interstitial->CanShow()) || VendorInterstitialAdReady() || yandexInterstitialAd;
}

// Picks one network per call. The argument moves the vendor network to the front only if its video
// is ready: with true, no vendor video and a loaded primary ad, the primary ad still shows.
void AdsManager::ShowInterstitial(bool forceLoadVendorAd)
{
    if (!_adsEnabled) return;
    const bool admobReady = _interstitial && _interstitial->CanShow();
    ink::Log::Info(std::string("admob Interstitial loaded ") + Bool(admobReady));
    ink::Log::Info(std::string("vendor Interstitial ready ") + Bool(_vendorVideoReady));
    if (forceLoadVendorAd && VendorInterstitialAdReady()) {
        ShowVendorInterstitial();
        return;
    }
    if (admobReady) {
        _interstitial->Show({
            .showFailed = Posted<const AdError&>(
                [](AdError e) { ink::Log::Info("Interstitial ad failed to show: " + e.message); }),
            // The next interstitial is asked for on the main thread, never from the network's.
            .closed = Posted<const ink::ads::AdClosed&>([this](ink::ads::AdClosed) {
                ink::Log::Info("Interstitial ad closed.");
                // Destroys the ad just closed and loads its successor, so one is on its way before
                // the next show.
                RequestInterstitial();
            }),
        });
        return;
    }
    if (VendorInterstitialAdReady()) {
        ShowVendorInterstitial();
        return;
    }
    // This is the overload without arguments, which shows the reserve network's ad; it is not a
    // recursive call.
    ShowInterstitial();
}

void AdsManager::ShowVendorInterstitial()
{
    // Checked again because this method can also be called directly, without the test in
    // ShowInterstitial(bool).
    if (!VendorInterstitialAdReady()) return;
    ink::Log::Info("Showing the vendor interstitial.");
    // Show number 0 belongs to no reward hand-off: DeliverReward returns at once for it, so a
    // failed interstitial cannot end a pending reward.
    ShowVendorPlacement(VENDORVIDEO, 0);
}

void AdsManager::ShowInterstitialWithNotice(float delay, std::function<void()> after)
{
    // The notice goes up right away, before the routine starts its wait.
    if (GameManager* gm = GameManager::instance.get()) gm->ShowLoadingScreen("Showing Ad");
    StartRoutine(InterstitialAfterNotice(delay, std::move(after)));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references could dangle across the wait.
ink::Routine AdsManager::InterstitialAfterNotice(float delay, std::function<void()> after)
{
    co_await ink::WaitSeconds(delay);
    // A reload may have come in between: reach the scene that is current now.
    ShowInterstitial(false);
    if (GameManager* gm = GameManager::instance.get()) gm->HideLoadingScreen();
    // Runs once the show request has been made, whether or not an ad was available. It does not
    // wait for the ad to be closed.
    if (after) after();
}

// --- app-open --------------------------------------------------------------------------------

void AdsManager::RequestAppOpen()
{
    if (!_primaryNetwork) return;
    const std::string adUnitId = _useTestAds ? ANDROIDAPPOPENTEST : _androidAppOpenAdID;
    // Ad unit ids stay out of the log.
    ink::Log::Info(std::string("RequestAppOpen ") +
                   (_useTestAds ? "(test ad unit)" : "(configured ad unit)"));
    // Success and failure both end in OnAppOpenLoaded, which also makes the launch decision.
    Loader(_appOpenLoader, *_primaryNetwork, AdFormat::AppOpen)
        .Load(adUnitId, Posted<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(
                            [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                                OnAppOpenLoaded(std::move(ad), std::move(error));
                            }));
}

// The game manager, screen manager or title screen may be absent, for instance during a reload; a
// gap anywhere in the chain reads as "not up".
bool AdsManager::TitleScreenUp() const
{
    GameManager* gm = GameManager::instance.get();
    ScreenManager* sm = gm ? gm->SM.get() : nullptr;
    return sm && sm->TitleScreen && sm->TitleScreen->activeInHierarchy();
}

void AdsManager::OnAppOpenLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)
{
    if (error) ink::Log::Info("App open ad failed to load: " + error->message);
    // Stores whatever came with the result, null included, so the test below must check the
    // pointer.
    _appOpenAd = std::move(ad);
    // The flag is static, so the decision is made on the first result and holds even for a new
    // manager.
    if (_showedInterstitialAdOnlaunch) return;
    const int launches = Prefs().GetInt(LAUNCHCOUNT, 0);
    // Launches 2, 4 and 6 qualify, 1 and 3 do not. The lower bound excludes 0, the default for a
    // missing count, which is even as well.
    if (launches >= 2 && launches % 2 == 0 && _adsConfig.useAds()) {
        ink::Log::Info("Showing appopen on launch");
        // Loading takes time and the player may have left the title screen; the ad is then kept
        // but does not interrupt.
        if (_appOpenAd && TitleScreenUp()) {
            if (GameManager* gm = GameManager::instance.get()) gm->ShowLoadingScreen("Showing Ad");
            StartRoutine("ShowAppOpenAfterNotice", ShowAppOpenAfterNotice());
        }
    }
    // Set even when nothing was shown, so an odd launch or a failed load also uses up this run's
    // one chance.
    _showedInterstitialAdOnlaunch = true;
}

ink::Routine AdsManager::ShowAppOpenAfterNotice()
{
    co_await ink::WaitSeconds(0.5f);
    // Tested again because the ad may have been replaced or become unshowable during the wait.
    if (_appOpenAd && _appOpenAd->CanShow())
        _appOpenAd->Show({
            .showFailed = Posted<const AdError&>(
                [](AdError e) { ink::Log::Info("App open ad failed to show: " + e.message); }),
            .closed = Posted<const ink::ads::AdClosed&>(
                [](ink::ads::AdClosed) { ink::Log::Info("App open ad closed."); }),
        });
    // Outside the condition, so the notice goes away even when the ad could not be shown.
    if (GameManager* gm = GameManager::instance.get()) gm->HideLoadingScreen();
}

}  // namespace game
