/*
 * Answers ad and consent requests from the settings instead of a real SDK: the outcome is decided
 * on the calling thread and its callback is queued, with a delay, for the network thread. SimCore
 * is the shared centre that owns the networks, the consent logic, the counters and the thread,
 * while ads, loaders and banners belong to the game and reach it through weak pointers. Showing a
 * full-screen ad builds a panel whose handlers queue the later callbacks. Banners record what is
 * wanted, and the frame hook brings their strips in line. Flags written on the network thread are
 * shared atomics, so queued work can outlive the object that asked.
 */
#include "engine/ads/SimulatedAds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <map>
#include <tuple>

#include "engine/ads/AdPanels.h"
#include "engine/ads/NetworkThread.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace ink::ads {
namespace detail {

// An ad moves through kLoading, kLoaded, kShowing and kSpent without going back, so it can be
// shown once. kDestroyed is entered only from the first two.
enum AdState : int { kLoading, kLoaded, kShowing, kSpent, kDestroyed };

// A rewarded video's reward, as the networks report it.
const AdReward kReward{"Reward", 10};

struct SimCore;

class SimNetwork final : public AdNetwork
{
  public:
    SimNetwork(SimCore& core, std::string name) : core_(core), name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    void Initialize(const std::string& appId, bool testMode,
                    std::function<void(const InitResult&)> done) override;
    bool IsInitialized() const override { return initialized_->load(); }
    std::unique_ptr<AdLoader> CreateLoader(AdFormat format) override;
    std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnit, BannerSize size,
                                           BannerPosition position) override;
    float DeviceScale() const override;
    BannerSize AnchoredAdaptiveBannerSize(int widthDp) const override;
    void SetUserAgeRestricted(bool restricted) override { ageRestricted_ = restricted; }
    bool ageRestricted() const { return ageRestricted_; }

  private:
    // A plain reference is enough because the core owns its networks.
    SimCore& core_;
    std::string name_;
    // Shared with the work queued by Initialize, which sets it on the network thread without
    // touching the network object.
    std::shared_ptr<std::atomic<bool>> initialized_ = std::make_shared<std::atomic<bool>>(false);
    bool ageRestricted_ = false;
};

class SimAd final : public FullScreenAd
{
  public:
    SimAd(std::weak_ptr<SimCore> core, std::string network, AdFormat format)
        : core_(std::move(core)), network_(std::move(network)), format_(format)
    {
    }
    AdFormat format() const override { return format_; }
    bool CanShow() const override { return state_->load() == kLoaded; }
    void Show(FullScreenAdEvents events) override;
    void Destroy() override
    {
        // On failure compare_exchange_weak reloads s, so if the network thread turns kLoading into
        // kLoaded in between, the loop tries again from kLoaded. A showing or spent ad leaves the
        // loop unchanged, and its panel stays up.
        int s = state_->load();
        while ((s == kLoading || s == kLoaded) && !state_->compare_exchange_weak(s, kDestroyed)) {
        }
    }
    // Shared with the network thread, which marks the ad loaded.
    const std::shared_ptr<std::atomic<int>>& state() const { return state_; }

  private:
    // Weak because the game holds the ads: a strong pointer would keep the core and its thread
    // alive after the service is gone.
    std::weak_ptr<SimCore> core_;
    std::string network_;
    AdFormat format_;
    std::shared_ptr<std::atomic<int>> state_ = std::make_shared<std::atomic<int>>(kLoading);
};

class SimLoader final : public AdLoader
{
  public:
    SimLoader(std::weak_ptr<SimCore> core, std::string network, AdFormat format)
        : core_(std::move(core)), network_(std::move(network)), format_(format)
    {
    }
    // Silences loads still pending: their queued work tests this flag before calling back. The
    // flag is shared, so it can be read after the loader is gone.
    ~SimLoader() override { alive_->store(false); }
    AdFormat format() const override { return format_; }
    void Load(const std::string& adUnit, LoadCallback done) override;

  private:
    std::weak_ptr<SimCore> core_;
    std::string network_;
    AdFormat format_;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

class SimBanner final : public BannerAd
{
  public:
    SimBanner(std::weak_ptr<SimCore> core, std::string network, std::string adUnit, BannerSize size,
              BannerPosition position)
        : core_(std::move(core)),
          network_(std::move(network)),
          adUnit_(std::move(adUnit)),
          size_(size),
          position_(position)
    {
    }
    ~SimBanner() override { RemoveStrip(); }
    BannerSize size() const override { return size_; }
    void SetPosition(BannerPosition position) override
    {
        // The strip gets its position when it is built, so a real change removes it and the next
        // Sync builds it anew. Setting the same position leaves it up.
        if (position != position_) RemoveStrip();
        position_ = position;
    }
    void Load(BannerLoadCallbacks callbacks) override;
    bool IsLoaded() const override { return loaded_->load(); }
    // A destroyed banner cannot be shown again. Show may come before the load has finished, since
    // Sync waits for both.
    void Show() override { showing_ = !destroyed_; }
    void Hide() override { showing_ = false; }
    bool IsShowing() const override { return showing_; }
    void Destroy() override
    {
        destroyed_ = true;
        showing_ = false;
        RemoveStrip();
    }

    const std::string& network() const { return network_; }
    // The service is going: nothing draws the banner any more.
    void Detach() { RemoveStrip(); }
    bool drawn() const { return strip_ && strip_->activeSelf(); }
    // Once a frame: the strip is up exactly while the banner is loaded and shown.
    void Sync(Scene& scene)
    {
        const bool visible = showing_ && loaded_->load() && !destroyed_;
        // Built on first need and then switched on and off, so hiding and showing again reuses the
        // same strip.
        if (visible && !strip_) strip_ = &BuildBannerStrip(scene, network_, size_, position_);
        if (strip_ && strip_->activeSelf() != visible) strip_->SetActive(visible);
    }

  private:
    void RemoveStrip()
    {
        if (strip_) strip_->scene().Destroy(*strip_);
        strip_.reset();
    }
    std::weak_ptr<SimCore> core_;
    std::string network_, adUnit_;
    BannerSize size_;
    BannerPosition position_;
    // Set by a successful load and not cleared by a later failed one, so a banner that has loaded
    // once stays drawable through a no-fill reload.
    std::shared_ptr<std::atomic<bool>> loaded_ = std::make_shared<std::atomic<bool>>(false);
    bool showing_ = false;
    bool destroyed_ = false;
    Ref<SceneObject> strip_;
};

class SimConsent final : public ConsentForm
{
  public:
    SimConsent(SimCore& core, std::filesystem::path file);
    void Gather(std::function<void(std::optional<std::string> error)> done) override;
    bool CanRequestAds() const override
    {
        // Obtained means that the player answered, not that the answer was yes, so consented_ must
        // agree. Unknown and Required both give false.
        ConsentStatus s = status();
        return s == ConsentStatus::NotRequired || (s == ConsentStatus::Obtained && consented_->load());
    }
    ConsentStatus status() const override { return static_cast<ConsentStatus>(status_->load()); }
    SceneObject* Button(bool consent) const
    {
        if (!form_) return nullptr;
        return (consent ? form_->consentButton : form_->declineButton).get();
    }

  private:
    void Answer(bool consented, std::function<void(std::optional<std::string>)> done);

    SimCore& core_;
    std::filesystem::path file_;
    // The answer read from the file or given in this run. While it is empty, ConsentMode::Ask puts
    // up the form.
    std::optional<bool> remembered_;
    // Wherever Obtained is stored, consented_ is stored first, so a reader on another thread that
    // sees the status change also sees the answer belonging to it.
    std::shared_ptr<std::atomic<int>> status_ =
        std::make_shared<std::atomic<int>>(static_cast<int>(ConsentStatus::Unknown));
    std::shared_ptr<std::atomic<bool>> consented_ = std::make_shared<std::atomic<bool>>(false);
    Ref<ConsentFormPanel> form_;
};

// The service holds the one lasting shared_ptr. Objects and handlers take weak pointers and lock
// them for the length of a call, so destroying the service also ends the thread.
struct SimCore : std::enable_shared_from_this<SimCore>
{
    SimCore(Runtime& rt, AdSettings s) : runtime(&rt), settings(std::move(s)) {}

    void Schedule(double delay, std::function<void()> work) { thread.Schedule(delay, std::move(work)); }
    void CountLoad(const std::string& network, AdFormat f, const std::string& adUnit)
    {
        // Counted before the ad unit, the fill or the ad's state is checked, so failed requests
        // are in the numbers too.
        ++loads[{network, static_cast<int>(f)}];
        adUnits[{network, static_cast<int>(f)}].push_back(adUnit);
    }
    void CountShow(const std::string& network, AdFormat f) { ++shows[{network, static_cast<int>(f)}]; }

    void OnFrame(const FrameTime& t)
    {
        thread.Release(t.time, settings.lockstep);
        // The game owns the banners, and those it has dropped are pruned here. remove_if keeps the
        // rest in creation order, which VisibleBanners and the banner query rely on.
        banners.erase(std::remove_if(banners.begin(), banners.end(), [](auto& w) { return w.expired(); }),
                      banners.end());
        for (auto& weak : banners)
            if (auto banner = weak.lock()) banner->Sync(runtime->scene());
    }

    Runtime* runtime;
    AdSettings settings;
    std::map<std::pair<std::string, int>, int> loads, shows;
    std::map<std::pair<std::string, int>, std::vector<std::string>> adUnits;
    std::map<std::string, std::unique_ptr<SimNetwork>> networks;
    std::unique_ptr<SimConsent> consent;
    std::vector<std::weak_ptr<SimBanner>> banners;
    Ref<FullScreenAdPanel> panel;
    std::string panelNetwork;
    AdFormat panelFormat = AdFormat::Interstitial;
    std::shared_ptr<Runtime::FrameHook> hook;
    NetworkThread thread;  // last: stopped and joined before anything it may reach is gone
};

// --- networks --------------------------------------------------------------------------------

void SimNetwork::Initialize(const std::string&, bool, std::function<void(const InitResult&)> done)
{
    // The outcome is fixed now, so a SetSettings during the delay does not change it. The app id
    // and the test mode play no part.
    const AdBehaviour b = core_.settings.Resolve(name_, std::nullopt);
    core_.Schedule(b.loadDelay, [flag = initialized_, done = std::move(done), fails = b.initFails] {
        if (fails) {
            if (done) done({false, "INTERNAL_ERROR", "the network could not start"});
            return;
        }
        // Set before the callback, so code called from done already finds IsInitialized true.
        flag->store(true);
        if (done) done({true, "", "Initialized"});
    });
}

std::unique_ptr<AdLoader> SimNetwork::CreateLoader(AdFormat format)
{
    return std::make_unique<SimLoader>(core_.weak_from_this(), name_, format);
}

std::shared_ptr<BannerAd> SimNetwork::CreateBanner(const std::string& adUnit, BannerSize size,
                                                   BannerPosition position)
{
    auto banner = std::make_shared<SimBanner>(core_.weak_from_this(), name_, adUnit, size, position);
    // Kept weakly, for drawing and queries: when the caller drops the returned pointer, the banner
    // goes and takes its strip with it.
    core_.banners.push_back(banner);
    return banner;
}

float SimNetwork::DeviceScale() const
{
    return core_.settings.deviceScale;
}

BannerSize SimNetwork::AnchoredAdaptiveBannerSize(int widthDp) const
{
    // The empty size makes a later banner Load fail as an invalid request.
    if (widthDp <= 0) return {0, 0};
    // Anchored adaptive banners are about 15 % of the width tall, within the usual limits.
    const int height = std::clamp(static_cast<int>(std::lround(widthDp * 0.15)), 50, 90);
    return {widthDp, height};
}

void SimLoader::Load(const std::string& adUnit, LoadCallback done)
{
    auto core = core_.lock();
    // Without a callback nobody could receive the ad, so such a call is not even counted.
    if (!core || !done) return;
    core->CountLoad(network_, format_, adUnit);
    const AdBehaviour b = core->settings.Resolve(network_, format_);
    std::optional<AdError> error;
    // The ad unit is tested before the fill, so an empty one reports error 1 even when the
    // settings ask for no fill.
    if (adUnit.empty())
        error = AdError{1, "Invalid request: the ad unit id is empty"};
    else if (b.fill == Fill::NoFill)
        error = AdError{3, "No fill"};
    else if (b.fill == Fill::Error)
        error = AdError{0, "Internal error"};
    std::shared_ptr<SimAd> ad;
    // Created in kLoading and held by the queued work, which hands it over once the delay has
    // passed.
    if (!error) ad = std::make_shared<SimAd>(core_, network_, format_);
    core->Schedule(b.loadDelay, [alive = alive_, done = std::move(done), ad, error] {
        // If the loader was destroyed during the delay, neither success nor failure is reported,
        // and the ad goes with the queued work.
        if (!alive->load()) return;
        if (ad) {
            int loading = kLoading;
            ad->state()->compare_exchange_strong(loading, kLoaded);  // a destroyed ad stays so
            done(ad, std::nullopt);
        } else {
            done(nullptr, error);
        }
    });
}

void SimAd::Show(FullScreenAdEvents events)
{
    auto core = core_.lock();
    // Once the service is gone there is no thread to report on, so not even showFailed is called.
    if (!core) return;
    core->CountShow(network_, format_);
    // Failures are queued like the other events, so showFailed is not called from inside Show. The
    // callback is copied because it runs after Show has returned.
    auto fail = [&](std::string message) {
        core->Schedule(0, [cb = events.showFailed, message = std::move(message)] {
            if (cb) cb(AdError{2, message});
        });
    };
    // Tested before the state changes, so an ad refused for this reason stays kLoaded and can be
    // shown later.
    if (core->panel) {
        fail("Another full-screen ad is showing");
        return;
    }
    // Claims the ad in one step. On failure, expected holds the state that was found; kShowing and
    // kSpent share the last message.
    int expected = kLoaded;
    if (!state_->compare_exchange_strong(expected, kShowing)) {
        fail(expected == kLoading     ? "The ad has not loaded"
             : expected == kDestroyed ? "The ad was destroyed"
                                      : "The ad has already been shown");
        return;
    }
    const AdBehaviour b = core->settings.Resolve(network_, format_);
    // A simulated failure uses the ad up: a second Show reports that it has already been shown.
    if (b.showFails) {
        state_->store(kSpent);
        fail("The ad could not be shown");
        return;
    }

    const bool rewarded = format_ == AdFormat::Rewarded;
    FullScreenAdPanel& panel = BuildFullScreenAdPanel(core->runtime->scene(), network_, format_,
                                                      rewarded ? b.videoLength : b.skipAfter);
    core->panel = &panel;
    core->panelNetwork = network_;
    core->panelFormat = format_;
    // The panel belongs to the scene, not to the core, so its handlers hold the core weakly and do
    // nothing for it once it is gone.
    std::weak_ptr<SimCore> weak = core;
    // For a video watched to its end, RewardThenClose queues the reward when the countdown ends
    // and closed on closing. RewardTwice also queues a second reward just before closed.
    // CloseThenReward queues closed first and the reward with a delay of rewardLag.
    const bool rewardAtEnd = b.reward == RewardOrder::RewardThenClose || b.reward == RewardOrder::RewardTwice;
    panel.onCountdownEnd = [weak, reward = events.rewardEarned, rewarded, rewardAtEnd] {
        auto c = weak.lock();
        if (!c || !rewarded || !rewardAtEnd) return;
        c->Schedule(0, [reward] {
            if (reward) reward(kReward);
        });
    };
    // b is a copy of the behaviour resolved in Show, so settings changed while the ad is up do not
    // alter its reward.
    panel.onClose = [weak, state = state_, events, b, rewarded](bool watched) {
        // Done before the core is looked up, so the ad counts as spent even if the service has
        // gone.
        state->store(kSpent);
        auto c = weak.lock();
        if (!c) return;
        auto closed = [cb = events.closed, watched] {
            if (cb) cb(AdClosed{watched});
        };
        auto reward = [cb = events.rewardEarned] {
            if (cb) cb(kReward);
        };
        // Closing early passes watched as false: closed is still queued, but no reward is queued
        // here.
        if (rewarded && watched && b.reward == RewardOrder::RewardTwice) c->Schedule(0, reward);
        c->Schedule(0, closed);
        if (rewarded && watched && b.reward == RewardOrder::CloseThenReward) c->Schedule(b.rewardLag, reward);
    };
    panel.onClick = [weak, clicked = events.clicked] {
        if (auto c = weak.lock())
            c->Schedule(0, [clicked] {
                if (clicked) clicked();
            });
    };
    core->Schedule(0, [shown = events.shown] {
        if (shown) shown();
    });
}

void SimBanner::Load(BannerLoadCallbacks callbacks)
{
    auto core = core_.lock();
    if (!core) return;
    core->CountLoad(network_, AdFormat::Banner, adUnit_);
    const AdBehaviour b = core->settings.Resolve(network_, AdFormat::Banner);
    std::optional<AdError> error;
    if (adUnit_.empty())
        error = AdError{1, "Invalid request: the ad unit id is empty"};
    else if (size_.width <= 0 || size_.height <= 0)
        error = AdError{1, "Invalid request: the banner size is empty"};
    else if (b.fill == Fill::NoFill)
        error = AdError{3, "No fill"};
    else if (b.fill == Fill::Error)
        error = AdError{0, "Internal error"};
    // The work holds the loaded flag and not the banner, so a banner dropped during the delay is
    // not kept alive, though its callbacks still run.
    core->Schedule(b.loadDelay, [loaded = loaded_, callbacks = std::move(callbacks), error] {
        if (error) {
            if (callbacks.failed) callbacks.failed(*error);
            return;
        }
        // Just the flag changes on the network thread; the strip is built by the next Sync, in the
        // frame hook.
        loaded->store(true);
        if (callbacks.loaded) callbacks.loaded();
    });
}

// --- consent ---------------------------------------------------------------------------------

SimConsent::SimConsent(SimCore& core, std::filesystem::path file) : core_(core), file_(std::move(file))
{
    // Without a file, an answer lasts as long as the service.
    if (file_.empty()) return;
    std::ifstream in(file_);
    std::string word;
    // Just the first word counts. An unreadable file or a different word leaves remembered_ empty,
    // so the player is asked again.
    if (in >> word) {
        if (word == "consented") remembered_ = true;
        if (word == "declined") remembered_ = false;
    }
}

void SimConsent::Gather(std::function<void(std::optional<std::string> error)> done)
{
    const ConsentMode mode = core_.settings.consent;
    const double delay = core_.settings.defaults.loadDelay;
    // The status is changed at once while done waits for the delay, so CanRequestAds may turn true
    // before done is called.
    auto finish = [&](std::optional<std::string> error) {
        core_.Schedule(delay, [done, error] {
            if (done) done(error);
        });
    };
    // Tested before the mode, so a second Gather cannot replace an open form or the callback
    // waiting on it.
    if (form_) {
        finish("Consent is already being gathered");
        return;
    }
    switch (mode) {
        case ConsentMode::NotRequired:
            status_->store(static_cast<int>(ConsentStatus::NotRequired));
            finish(std::nullopt);
            return;
        case ConsentMode::Accept:
        case ConsentMode::Decline:
            // These modes leave remembered_ and the file alone, so a switch back to Ask goes by
            // the player's own answer.
            consented_->store(mode == ConsentMode::Accept);
            status_->store(static_cast<int>(ConsentStatus::Obtained));
            finish(std::nullopt);
            return;
        case ConsentMode::Error:
            // Status and consent stay as they were, so consent obtained earlier still allows ads.
            finish("Error updating the consent information: the network is unreachable");
            return;
        case ConsentMode::Ask:
            break;
    }
    if (remembered_) {
        consented_->store(*remembered_);
        status_->store(static_cast<int>(ConsentStatus::Obtained));
        finish(std::nullopt);
        return;
    }
    status_->store(static_cast<int>(ConsentStatus::Required));
    ConsentFormPanel& panel = BuildConsentFormPanel(core_.runtime->scene());
    form_ = &panel;
    std::weak_ptr<SimCore> weak = core_.weak_from_this();
    // Nothing is queued while the form is open: done waits for the player's answer, and the status
    // stays Required until then.
    panel.onAnswer = [weak, done](bool consented) {
        if (auto c = weak.lock()) c->consent->Answer(consented, done);
    };
}

void SimConsent::Answer(bool consented, std::function<void(std::optional<std::string>)> done)
{
    // With this cleared, Button returns nullptr and a new Gather is no longer refused.
    form_.reset();
    consented_->store(consented);
    status_->store(static_cast<int>(ConsentStatus::Obtained));
    // Kept in memory as well, so if the file cannot be written the answer still holds for this run
    // and later calls to Gather reuse it.
    remembered_ = consented;
    if (!file_.empty()) {
        // Truncating leaves a single word in the file, the one the constructor reads.
        std::ofstream out(file_, std::ios::trunc);
        out << (consented ? "consented" : "declined") << '\n';
        if (!out) Log::Error("consent: cannot keep the answer in " + file_.string());
    }
    core_.Schedule(0, [done] {
        if (done) done(std::nullopt);
    });
}

}  // namespace detail

// --- the service -------------------------------------------------------------------------------

SimulatedAds::SimulatedAds(Runtime& runtime, AdSettings settings, std::filesystem::path consentFile)
    : core_(std::make_shared<detail::SimCore>(runtime, std::move(settings)))
{
    core_->consent = std::make_unique<detail::SimConsent>(*core_, std::move(consentFile));
    // A raw pointer will do, because the destructor resets the hook before it lets go of the core.
    detail::SimCore* core = core_.get();
    core_->hook = runtime.AddFrameHook([core](const FrameTime& t) { core->OnFrame(t); });
    // The queries may be asked after the service is gone; the weak pointer then makes them answer
    // "none".
    std::weak_ptr<detail::SimCore> weak = core_;
    runtime.queries().Register("ad", [weak](const std::string&) -> std::optional<std::string> {
        auto c = weak.lock();
        if (!c || !c->panel) return "none";
        return c->panelNetwork + " " + FormatName(c->panelFormat);
    });
    runtime.queries().Register("banner", [weak](const std::string&) -> std::optional<std::string> {
        auto c = weak.lock();
        std::string names;
        if (c)
            for (auto& w : c->banners)
                if (auto b = w.lock(); b && b->drawn()) names += (names.empty() ? "" : ",") + b->network();
        return names.empty() ? "none" : names;
    });
}

SimulatedAds::~SimulatedAds()
{
    // This comes first so that no later frame runs OnFrame, whose Sync would build the strips
    // again after they are detached below.
    core_->hook.reset();
    // What the networks drew goes with them; a showing ad ends without its callbacks.
    if (core_->panel) {
        // The panel may sit below other objects, so its topmost ancestor is destroyed to take the
        // whole overlay away.
        SceneObject* root = &core_->panel->gameObject();
        while (root->parent()) root = root->parent();
        root->scene().Destroy(*root);
    }
    core_->panel.reset();
    for (auto& w : core_->banners)
        if (auto b = w.lock()) b->Detach();
}

AdNetwork* SimulatedAds::Network(const std::string& name)
{
    if (name.empty()) return nullptr;
    // Created on first request and reused afterwards, so the same name gives the same pointer. The
    // core owns the network, so the pointer is valid until the service is destroyed.
    auto& slot = core_->networks[name];
    if (!slot) slot = std::make_unique<detail::SimNetwork>(*core_, name);
    return slot.get();
}

ConsentForm& SimulatedAds::Consent()
{
    return *core_->consent;
}

AdSettings SimulatedAds::settings() const
{
    return core_->settings;
}

void SimulatedAds::SetSettings(AdSettings settings)
{
    core_->settings = std::move(settings);
}

void SimulatedAds::Settle()
{
    core_->thread.Settle();
}

std::optional<SimulatedAds::ShowingAd> SimulatedAds::Showing() const
{
    const auto& p = core_->panel;
    if (!p) return std::nullopt;
    return ShowingAd{core_->panelNetwork, core_->panelFormat, p->countdown, p->closable()};
}

SceneObject* SimulatedAds::CloseButton() const
{
    const auto& p = core_->panel;
    // Also null while the panel is up but has no close button.
    return p && p->closeButton ? &p->closeButton->gameObject() : nullptr;
}

SceneObject* SimulatedAds::LearnMoreButton() const
{
    const auto& p = core_->panel;
    return p ? p->gameObject().Find("learn more") : nullptr;
}

SceneObject* SimulatedAds::ConsentButton(bool consent) const
{
    return core_->consent->Button(consent);
}

std::vector<std::string> SimulatedAds::VisibleBanners() const
{
    std::vector<std::string> names;
    // A network with two drawn banners is listed twice.
    for (auto& w : core_->banners)
        if (auto b = w.lock(); b && b->drawn()) names.push_back(b->network());
    return names;
}

int SimulatedAds::LoadRequests(const std::string& network, AdFormat format) const
{
    // Uses find so that asking adds no entry; a pair that was never requested counts as 0.
    auto it = core_->loads.find({network, static_cast<int>(format)});
    return it == core_->loads.end() ? 0 : it->second;
}

std::vector<std::string> SimulatedAds::RequestedAdUnits(const std::string& network, AdFormat format) const
{
    auto it = core_->adUnits.find({network, static_cast<int>(format)});
    return it == core_->adUnits.end() ? std::vector<std::string>{} : it->second;
}

bool SimulatedAds::UserAgeRestricted(const std::string& network) const
{
    // Looked up without creating the network, so a name that was never asked for gives false.
    auto it = core_->networks.find(network);
    return it != core_->networks.end() && it->second->ageRestricted();
}

int SimulatedAds::ShowRequests(const std::string& network, AdFormat format) const
{
    auto it = core_->shows.find({network, static_cast<int>(format)});
    return it == core_->shows.end() ? 0 : it->second;
}

}  // namespace ink::ads
