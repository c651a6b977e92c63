// Creation, launch counting, consent, network start and the vendor network's readiness.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/Ads/GoogleMobileAdsConsentController.h"
#include "game/Scripts/EngineTypes.h"

namespace game {

using ink::ads::AdFormat;

// Brings the ads up once per run. The first manager to wake becomes the shared instance, counts
// the launch, copies the configured switches and asks for consent. Only an answer that permits
// requests leads on to Init, which looks up both networks, initializes them and makes the first ad
// requests. The vendor placements are loaded once that network reports success, and each load
// result ends in a readiness flag for its placement.
ink::Ref<AdsManager> AdsManager::instance;
std::vector<RewardAdLoaded> AdsManager::onRewardAdLoadedEvent;
RewardAdCallback AdsManager::_rewardAdCallback;
bool AdsManager::_showedInterstitialAdOnlaunch = false;
int AdsManager::_rewardHandOffShow = 0;

AdsManager::AdsManager() = default;
// A copy takes over only the configuration and the consent controller. Loaders, loaded ads,
// network pointers and readiness flags are not carried over.
AdsManager::AdsManager(const AdsManager& other)
    : ink::Component(other), _adsConfig(other._adsConfig), _consentController(other._consentController)
{
}
AdsManager::~AdsManager() = default;

// Statics live as long as the process, so without this reset a second game run in the same process
// would start with the previous run's instance, handlers and flags.
void AdsManager::ResetStatics()
{
    instance.reset();
    onRewardAdLoadedEvent.clear();
    _rewardAdCallback = nullptr;
    _showedInterstitialAdOnlaunch = false;
    _rewardHandOffShow = 0;
}

void AdsManager::Awake()
{
    // The first manager wins. Launch counting sits inside this branch, so a duplicate manager does
    // not raise the count.
    if (!instance) {
        instance = this;
        gameObject().SetPersistent(true);
        _dispatcher = &runtime().dispatcher();
        ink::PreferenceStore& prefs = Prefs();
        // A missing count reads as 0, so the first launch stores 1.
        prefs.SetInt(LAUNCHCOUNT, prefs.GetInt(LAUNCHCOUNT, 0) + 1);
        StartTheAdsManager();
    } else if (instance.get() != this) {
        // A duplicate removes its whole game object, not just this component. The instance test
        // before it keeps the winner from destroying itself.
        scene().Destroy(gameObject());
    }
}

void AdsManager::StartTheAdsManager()
{
    // The switches have to be copied first, because Init, reached through the consent answer,
    // passes _useTestAds to both networks.
    StartAdManager();
    GetConsentBeforeStartingAds();
}

void AdsManager::StartAdManager()
{
    _adsEnabled = _adsConfig.useAds();
    _useTestAds = _adsConfig.useTestAds();
    _didInitializeAdsManager = true;
}

void AdsManager::GetConsentBeforeStartingAds()
{
    if (_didConsentGDPRMessage) return;
    // Set before the request rather than after the answer, so a second call while consent is still
    // being gathered does not start another round. It also stays set when gathering fails.
    _didConsentGDPRMessage = true;
    InitializeGoogleMobileAdsConsent();
}

// Both early returns happen before anything is requested, so without a controller or ad services
// Init is not called from here and the network pointers are left as they were.
void AdsManager::InitializeGoogleMobileAdsConsent()
{
    ink::Log::Info("Google Mobile Ads gathering consent.");
    if (!_consentController) {
        ink::Log::Error(
            "The consent controller is missing: it was not assigned in the scene, so no ads run.");
        return;
    }
    if (!runtime().services().ads) {
        ink::Log::Info("This platform has no ad networks: no ads run.");
        return;
    }
    _consentController->GatherConsent([this](std::optional<std::string> error) {
        // An error is logged but does not end the start by itself. The decision rests on
        // CanRequestAds below, so ads can still run after a failed update if the consent state
        // allows them.
        if (error)
            ink::Log::Error("Failed to gather consent with error: " + *error);
        else
            ink::Log::Info("Google Mobile Ads consent updated: " + _consentController->ConsentStatusName());
        if (!_consentController->CanRequestAds()) return;
        ink::Log::Info("Google Mobile Ads CanRequestAds.");
        Init();
        _didInitializeAdsManager = true;
    });
}

// Returns null, after logging the name, both when the platform has no ad services and when they do
// not know the network. Callers must test the result before using it.
ink::ads::AdNetwork* AdsManager::NetworkNamed(const char* name)
{
    ink::ads::AdServices* ads = runtime().services().ads;
    ink::ads::AdNetwork* network = ads ? ads->Network(name) : nullptr;
    if (!network) ink::Log::Error(std::string("No ad network \"") + name + "\" on this platform.");
    return network;
}

// Creates the loader on first use and keeps it in the slot, which owns it. Later calls return the
// same loader and ignore network and format, so a slot must be used with one pairing only.
ink::ads::AdLoader& AdsManager::Loader(std::unique_ptr<ink::ads::AdLoader>& slot,
                                       ink::ads::AdNetwork& network, AdFormat format)
{
    if (!slot) slot = network.CreateLoader(format);
    return *slot;
}

void AdsManager::Init()
{
    _androidBannerID = _adsConfig.androidBannerID();
    _androidInterstitialID = _adsConfig.androidInterstitialID();
    _androidRewardID = _adsConfig.androidRewardID();
    _androidAppOpenAdID = _adsConfig.androidAppOpenAdID();
    _iosBannerID = _adsConfig.iosBannerID();
    _iosInterstitialID = _adsConfig.iosInterstitialID();
    _iosRewardID = _adsConfig.iosRewardID();
    _iosAppOpenAdID = _adsConfig.iosAppOpenAdID();

    _primaryNetwork = NetworkNamed(PRIMARYNETWORK);
    _vendorNetwork = NetworkNamed(VENDORNETWORK);
    // Both networks are needed: if either is missing, neither is initialized and none of the
    // requests below is made.
    if (!_primaryNetwork || !_vendorNetwork) return;
    _primaryNetwork->Initialize("", _useTestAds,
                                Posted<const ink::ads::InitResult&>([](ink::ads::InitResult r) {
                                    ink::Log::Info("Initialize initStatus " + (r.ok ? r.message : r.error));
                                }));
    // (The option that pauses the app under a full-screen ad exists on iOS only.)
    _vendorNetwork->Initialize(_adsConfig.vendorAdAppIDAndroid(), _useTestAds,
                               Posted<const ink::ads::InitResult&>([this](ink::ads::InitResult r) {
                                   // Vendor placements are loaded only from the success branch; a
                                   // failure is just logged, and their readiness flags are not
                                   // touched.
                                   if (r.ok)
                                       OnInitializationComplete();
                                   else
                                       OnInitializationFailed(r.error, r.message);
                               }));
    // The calls from here on are made straight away, without waiting for either initialization
    // result.
    StartRoutine("CheckForRewardAd", CheckForRewardAdLoop());
    RequestAppOpen();
    RequestBanner();
    StartRoutine("RequestVendorBannerAd", RequestVendorBannerAd());
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void AdsManager::DisplayMessage(const std::string& text)
{
    ink::Log::Info(text);
    // Newest text goes first. After "a" and then "b", message holds "b", the dashed separator and
    // "a"; the first text gets no separator.
    message = message.empty() ? text : text + "\n--------\n" + message;
}

// No loader or loaded ad is released in this body. The banner is hidden and _adsEnabled is
// cleared, until StartAdManager copies the configured value again.
void AdsManager::DestoyAllAds()
{
    HideBanner();
    _adsEnabled = false;
}

// --- the vendor network's listeners ----------------------------------------------------------

void AdsManager::OnInitializationComplete()
{
    ink::Log::Info("Vendor ads initialization complete.");
    LoadVendorPlacement(VENDORBANNER);
    LoadVendorPlacement(VENDORVIDEO);
    LoadVendorPlacement(VENDORREWARDVIDEO);
}

void AdsManager::OnInitializationFailed(const std::string& error, const std::string& text)
{
    ink::Log::Error("Vendor ads initialization failed: " + error + " - " + text);
}

void AdsManager::LoadVendorPlacement(const std::string& placementId)
{
    // The pointer is set in Init, so a call made before consent was given does nothing.
    if (!_vendorNetwork) return;
    // The placement id is captured by value because the result can arrive after the caller's
    // string is gone. The banner and full-screen paths share this handler.
    auto failed = [this, placementId](const ink::ads::AdError& e) {
        OnVendorAdsFailedToLoad(placementId, std::to_string(e.code), e.message);
    };
    if (placementId == VENDORBANNER) {
        VendorBanner()->Load(
            {Posted<>([this, placementId] { OnVendorAdsAdLoaded(placementId); }),
             Posted<const ink::ads::AdError&>([failed](ink::ads::AdError e) { failed(e); })});
        return;
    }
    // The banner has already returned, so every id other than the rewarded one goes to the
    // interstitial loader.
    const bool rewarded = placementId == VENDORREWARDVIDEO;
    auto& loader = rewarded ? Loader(_vendorRewardLoader, *_vendorNetwork, AdFormat::Rewarded)
                            : Loader(_vendorVideoLoader, *_vendorNetwork, AdFormat::Interstitial);
    loader.Load(placementId,
                Posted<std::shared_ptr<ink::ads::FullScreenAd>, std::optional<ink::ads::AdError>>(
                    [this, placementId, failed](std::shared_ptr<ink::ads::FullScreenAd> ad,
                                                std::optional<ink::ads::AdError> error) {
                        // A null ad is what marks failure, not the presence of an error. If no
                        // error came with it, code 0 and "no ad" are reported instead.
                        if (!ad) {
                            failed(error.value_or(ink::ads::AdError{0, "no ad"}));
                            return;
                        }
                        // The ad is stored before the flag is raised, so code that sees the
                        // placement as ready finds its ad here. A new ad replaces the earlier one
                        // under the same id.
                        _vendorAds[placementId] = ad;
                        OnVendorAdsAdLoaded(placementId);
                    }));
}

// An id that matches none of the three placements changes nothing.
void AdsManager::SetVendorReady(const std::string& placementId, bool ready)
{
    if (placementId == VENDORVIDEO) _vendorVideoReady = ready;
    if (placementId == VENDORBANNER) _vendorBannerReady = ready;
    if (placementId == VENDORREWARDVIDEO) _vendorRewardReady = ready;
}

void AdsManager::OnVendorAdsAdLoaded(const std::string& placementId)
{
    ink::Log::Info("Vendor ad loaded: " + placementId);
    SetVendorReady(placementId, true);
}

void AdsManager::OnVendorAdsFailedToLoad(const std::string& placementId, const std::string& error,
                                         const std::string& text)
{
    ink::Log::Info("Vendor ad failed to load: " + placementId + " - " + error + " - " + text);
    SetVendorReady(placementId, false);
}

// A failed show makes the placement not ready, just as a failed load does. The next successful
// load raises the flag again.
void AdsManager::OnVendorAdsShowFailure(const std::string& placementId, const std::string& error,
                                        const std::string& text)
{
    ink::Log::Info("Vendor ad failed to show: " + placementId + " - " + error + " - " + text);
    SetVendorReady(placementId, false);
}

void AdsManager::OnVendorAdsShowStart(const std::string& placementId)
{
    ink::Log::Info("Vendor ad show start: " + placementId);
}

void AdsManager::OnVendorAdsShowClick(const std::string& placementId)
{
    ink::Log::Info("Vendor ad clicked: " + placementId);
}

}  // namespace game
