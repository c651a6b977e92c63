#pragma once
// Ad networks as a game reaches them: loaders for full-screen ads (interstitial, rewarded,
// app-open), banners, and the consent form that decides whether ads may be requested at all.
//
// Operations are called on the main thread. Every callback comes on the network's own thread, as
// a real ad SDK's do: a game hands what a callback causes to the main-thread dispatcher and never
// touches its scene from inside one. Readiness queries (CanShow, IsLoaded, IsInitialized,
// CanRequestAds) may be asked from any thread.
//
// A real network sits behind these classes through an adapter of its own; the simulated networks
// (SimulatedAds.h) implement them for the desktop and for tests.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ink::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// "banner", "interstitial", "rewarded", "appopen".
const char* FormatName(AdFormat format);

struct AdError
{
    int code = 0;
    std::string message;
};

struct AdReward
{
    std::string type;
    int amount = 0;
};

// How a shown full-screen ad ended: watchedToEnd is false when the player closed it before its
// countdown ran out (a skipped video).
struct AdClosed
{
    bool watchedToEnd = false;
};

// The callbacks of one showing. Any may be empty.
struct FullScreenAdEvents
{
    std::function<void()> shown = {};  // on screen: counts as an impression
    std::function<void()> clicked = {};
    std::function<void(const AdError&)> showFailed = {};
    std::function<void(const AdReward&)> rewardEarned = {};  // rewarded ads only
    std::function<void(const AdClosed&)> closed = {};
};

// A loaded interstitial, rewarded or app-open ad. It is shown at most once.
class FullScreenAd
{
  public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    // Loaded, not yet shown and not destroyed.
    virtual bool CanShow() const = 0;
    // Shows the ad over the whole game. An ad that cannot be shown reports showFailed.
    virtual void Show(FullScreenAdEvents events) = 0;
    // Frees the ad; a showing ad stays up until it is closed.
    virtual void Destroy() = 0;
};

// Called once per load: with the ad, or with none and the error (no fill, a failure).
using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

// Loads full-screen ads of one format. A destroyed loader's pending answers are dropped.
class AdLoader
{
  public:
    virtual ~AdLoader() = default;
    virtual AdFormat format() const = 0;
    virtual void Load(const std::string& adUnit, LoadCallback done) = 0;
};

// Banner sizes are in density-independent pixels.
struct BannerSize
{
    int width = 320;
    int height = 50;
    bool operator==(const BannerSize&) const = default;
};
inline constexpr BannerSize kStandardBanner{320, 50};
inline constexpr BannerSize kIabBanner{468, 60};

enum class BannerPosition { Bottom, BottomCenter, Top };

struct BannerLoadCallbacks
{
    std::function<void()> loaded = {};
    std::function<void(const AdError&)> failed = {};
};

// A banner view: created hidden, loaded, then shown and hidden as the game asks. It draws only
// while it is both loaded and shown.
class BannerAd
{
  public:
    virtual ~BannerAd() = default;
    virtual BannerSize size() const = 0;
    virtual void SetPosition(BannerPosition position) = 0;
    virtual void Load(BannerLoadCallbacks callbacks) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
    virtual void Destroy() = 0;
};

struct InitResult
{
    bool ok = false;
    std::string error;    // a short code when !ok
    std::string message;  // what the network said
};

class AdNetwork
{
  public:
    virtual ~AdNetwork() = default;
    virtual const std::string& name() const = 0;
    // appId identifies the game to networks that need one (others take it empty); testMode asks
    // for test ads only.
    virtual void Initialize(const std::string& appId, bool testMode,
                            std::function<void(const InitResult&)> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::unique_ptr<AdLoader> CreateLoader(AdFormat format) = 0;
    virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnit, BannerSize size,
                                                   BannerPosition position) = 0;
    // Screen pixels per density-independent pixel as the network reads it from the device; 0 when
    // the device does not say (desktops).
    virtual float DeviceScale() const = 0;
    // The anchored adaptive banner for a screen `widthDp` wide.
    virtual BannerSize AnchoredAdaptiveBannerSize(int widthDp) const = 0;
    // Asks for ads suitable for a user under the age of consent.
    virtual void SetUserAgeRestricted(bool restricted) = 0;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
// "Unknown", "NotRequired", "Required", "Obtained".
const char* ConsentStatusName(ConsentStatus status);

// The consent form of the privacy rules that apply to the player.
class ConsentForm
{
  public:
    virtual ~ConsentForm() = default;
    // Updates the consent information; when a form is required and not yet answered, shows it;
    // then calls `done` once with an error text, or with none.
    virtual void Gather(std::function<void(std::optional<std::string> error)> done) = 0;
    // The consent state allows ad requests.
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus status() const = 0;
};

// The platform service: the networks a game's ad configuration names, and the consent form.
// A build's say over the game's ad configuration (ads at all, test ads): a set field replaces
// what the game configured, an unset one leaves it.
struct AppAdConfig
{
    std::optional<bool> useAds;
    std::optional<bool> useTestAds;
};

class AdServices
{
  public:
    virtual ~AdServices() = default;
    // nullptr when this platform has no network of that name.
    virtual AdNetwork* Network(const std::string& name) = 0;
    virtual ConsentForm& Consent() = 0;
    virtual AppAdConfig AppConfig() const { return {}; }
};

}  // namespace ink::ads
