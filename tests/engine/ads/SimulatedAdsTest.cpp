// The simulated ad networks as a game meets them: loads answered on another thread after their
// delay, full-screen ads the player closes through the input path, banners, the consent form.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdPanels.h"
#include "engine/ads/SimulatedAds.h"
#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Offscreen.h"
#include "tests/support/TestRuntime.h"

using namespace ink::ads;

namespace {

// What the callbacks reported, and on which threads. Filled on the network thread.
struct Journal
{
    std::mutex mutex;
    std::vector<std::string> lines;
    bool onMainThread = false;
    // Taken when the journal is made, so a journal must be created on the test's main thread for
    // the comparison in Add to mean anything.
    std::thread::id main = std::this_thread::get_id();

    void Add(const std::string& line)
    {
        std::lock_guard lock(mutex);
        lines.push_back(line);
        // The flag is set and not cleared again, so one callback on the wrong thread is still seen
        // at the end of a test.
        if (std::this_thread::get_id() == main) onMainThread = true;
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard lock(mutex);
        return lines;
    }
    std::string Joined()
    {
        std::string all;
        // Works on the copy that Lines returns, so the lock is not held while the text is put
        // together.
        for (auto& l : Lines()) all += (all.empty() ? "" : ", ") + l;
        return all;
    }
    // The callbacks keep a plain pointer to this journal, which therefore has to live for as long
    // as the ad may still report. Each one writes a fixed text, so that a whole sequence can be
    // compared as one string.
    FullScreenAdEvents Events()
    {
        return {
            .shown = [this] { Add("shown"); },
            .clicked = [this] { Add("clicked"); },
            .showFailed = [this](const AdError& e) { Add("show failed: " + e.message); },
            .rewardEarned = [this](const AdReward& r) { Add("reward " + std::to_string(r.amount)); },
            .closed = [this](const AdClosed& c) { Add(c.watchedToEnd ? "closed watched" : "closed early"); },
        };
    }
};

// In lockstep a frame waits for the network work it releases. The tests can then check the journal
// right after a frame, without sleeping or polling.
AdSettings Lockstep()
{
    AdSettings s;
    s.lockstep = true;
    return s;
}

struct Fixture
{
    explicit Fixture(AdSettings settings = Lockstep(), std::filesystem::path consentFile = {})
        : ads(t.runtime(), std::move(settings), std::move(consentFile))
    {
    }
    inktest::TestRuntime t;
    SimulatedAds ads;  // after the runtime: goes first

    // Loads one ad of `format` from `network`; the loaded ad, or none.
    std::shared_ptr<FullScreenAd> Load(const std::string& network, AdFormat format, Journal& journal)
    {
        // The callback refers to locals of this method, so the answer must come within the single
        // frame below. That holds for lockstep settings without a load delay longer than a frame;
        // a test with a longer delay makes its own loader.
        std::shared_ptr<FullScreenAd> result;
        std::mutex m;
        // The loader ends with this method while the ad it delivered is handed on, so a loaded ad
        // must be usable without its loader.
        auto loader = ads.Network(network)->CreateLoader(format);
        loader->Load("unit-1", [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            std::lock_guard lock(m);
            result = ad;
            journal.Add(ad ? "loaded" : "failed: " + error->message);
        });
        t.Frame();
        std::lock_guard lock(m);
        return result;
    }
};

}  // namespace

TEST(SimulatedAds, LoadsAnswerOnTheNetworkThreadAfterTheirDelayAsTheSettingsSay)
{
    struct Row
    {
        const char* settings;
        const char* network;
        std::string expected;
    };
    // The rows are all loaded as rewarded ads. A word scoped to vendor must leave primary alone,
    // and a word scoped to the rewarded format must reach vendor although it names no network.
    const Row rows[] = {
        {"fill", "primary", "loaded"},
        {"nofill", "primary", "failed: No fill"},
        {"error", "vendor", "failed: Internal error"},
        {"vendor:nofill", "primary", "loaded"},
        {"vendor:nofill", "vendor", "failed: No fill"},
        {"rewarded:nofill", "vendor", "failed: No fill"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.settings) + " on " + r.network);
        AdSettings s = Lockstep();
        ASSERT_EQ(ApplyAdSettings(std::string(r.settings) + ",delay=0.5", s), "");
        // A new service for each row, so that the count of load requests below starts from zero.
        Fixture f(s);
        Journal journal;
        auto loader = f.ads.Network(r.network)->CreateLoader(AdFormat::Rewarded);
        std::shared_ptr<FullScreenAd> got;
        loader->Load("unit-1", [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            got = ad;
            journal.Add(ad ? "loaded" : "failed: " + error->message);
        });
        // The delay of 0.5 s is checked from both sides: nothing at 0.45, the answer by 0.45 +
        // 0.06 = 0.51.
        f.t.AdvanceTime(0.45);
        EXPECT_TRUE(journal.Lines().empty()) << "answered before its delay";
        f.t.AdvanceTime(0.06);
        EXPECT_EQ(journal.Joined(), r.expected);
        EXPECT_FALSE(journal.onMainThread);
        EXPECT_EQ(got != nullptr, r.expected == "loaded");
        if (got) {
            EXPECT_TRUE(got->CanShow());
        }
        EXPECT_EQ(f.ads.LoadRequests(r.network, AdFormat::Rewarded), 1);
    }

    // An empty ad unit is a bad request, and a destroyed loader's answer never comes.
    Fixture f;
    Journal journal;
    auto loader = f.ads.Network("primary")->CreateLoader(AdFormat::Interstitial);
    loader->Load("", [&](auto ad, auto error) { journal.Add(error ? error->message : "loaded"); });
    auto dropped = f.ads.Network("primary")->CreateLoader(AdFormat::Interstitial);
    dropped->Load("unit", [&](auto, auto) { journal.Add("answer of a destroyed loader"); });
    // Destroyed before any frame has run, so the request is still unanswered at this point.
    dropped.reset();
    // The bad request's answer arrives within these frames, which makes the silence of the
    // destroyed loader meaningful.
    f.t.AdvanceFrames(2);
    EXPECT_EQ(journal.Joined(), "Invalid request: the ad unit id is empty");
}

TEST(SimulatedAds, ARewardedVideoReportsItsCallbacksInTheOrderTheSettingsChoose)
{
    struct Row
    {
        const char* settings;
        bool watchToEnd;
        std::string expected;
    };
    // The reward setting decides where the reward falls relative to the close, or whether it comes
    // at all. The rows closed early expect no reward in either order, and showfail expects neither
    // a shown nor a closed report.
    const Row rows[] = {
        {"reward=end", true, "shown, reward 10, closed watched"},
        {"reward=close-first", true, "shown, closed watched, reward 10"},
        {"reward=twice", true, "shown, reward 10, reward 10, closed watched"},
        {"reward=never", true, "shown, closed watched"},
        {"reward=end", false, "shown, closed early"},
        {"reward=close-first", false, "shown, closed early"},
        {"showfail", true, "show failed: The ad could not be shown"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.settings) + (r.watchToEnd ? ", watched" : ", closed early"));
        AdSettings s = Lockstep();
        ASSERT_EQ(ApplyAdSettings(std::string(r.settings) + ",length=2", s), "");
        Fixture f(s);
        Journal journal;
        auto ad = f.Load("primary", AdFormat::Rewarded, journal);
        ASSERT_TRUE(ad);
        ad->Show(journal.Events());
        // Checked before the next frame: the call to Show itself uses the ad up, even when showing
        // then fails.
        EXPECT_FALSE(ad->CanShow());
        f.t.Frame();
        // A failed show puts up no panel, so there is no close button to press.
        if (std::string(r.settings) != "showfail") {
            ASSERT_TRUE(f.ads.Showing());
            EXPECT_EQ(f.ads.Showing()->format, AdFormat::Rewarded);
            EXPECT_TRUE(f.ads.Showing()->closable) << "a rewarded video may be closed at once";
            // The video is set to last 2 s; 2.1 s takes it past its end, which turns the close
            // into a watched one.
            if (r.watchToEnd) f.t.AdvanceTime(2.1);
            f.t.Tap(*f.ads.CloseButton());
            f.t.AdvanceFrames(2);
            EXPECT_FALSE(f.ads.Showing());
        }
        auto lines = journal.Lines();
        // The fixture's Load wrote the first line to the same journal, and the expected texts
        // start after it.
        lines.erase(lines.begin());  // "loaded"
        std::string got;
        for (auto& l : lines) got += (got.empty() ? "" : ", ") + l;
        EXPECT_EQ(got, r.expected);
        EXPECT_FALSE(journal.onMainThread);
    }
}

TEST(SimulatedAds, AnInterstitialClosesOnlyAfterItsCountdownAndTakesTheBackKeyWhileUp)
{
    AdSettings s = Lockstep();
    // The ad can be closed only after 1 s, so the presses that follow come too early.
    ASSERT_EQ(ApplyAdSettings("skip=1", s), "");
    Fixture f(s);
    Journal journal;
    auto ad = f.Load("vendor", AdFormat::Interstitial, journal);
    ASSERT_TRUE(ad);
    ad->Show(journal.Events());
    f.t.Frame();
    ASSERT_TRUE(f.ads.Showing());
    EXPECT_FALSE(f.ads.Showing()->closable);

    // Both ways of closing are tried during the countdown. The ad must ignore them and yet keep
    // the back key from the game.
    f.t.Tap(*f.ads.CloseButton());
    f.t.BackKey();
    EXPECT_TRUE(f.ads.Showing()) << "closed before its countdown";
    EXPECT_FALSE(f.t.input().backKeyDown()) << "the game saw the back key through the ad";
    // Following the link reports a click and leaves the ad up; the closing part of the test
    // depends on that.
    f.t.Tap(*f.ads.LearnMoreButton());

    f.t.AdvanceTime(1.0);
    EXPECT_TRUE(f.ads.Showing()->closable);
    // Now the same key closes the ad. The game must still not see it in that frame, or one press
    // would act twice.
    f.t.input().PushBackKey();
    f.t.Frame();
    EXPECT_FALSE(f.t.input().backKeyDown());
    f.t.AdvanceFrames(2);
    EXPECT_FALSE(f.ads.Showing());
    EXPECT_EQ(journal.Joined(), "loaded, shown, clicked, closed watched");

    // Once the ad is gone the back key is the game's again.
    f.t.input().PushBackKey();
    f.t.Frame();
    EXPECT_TRUE(f.t.input().backKeyDown());

    // A spent ad, a destroyed ad, and a second ad while one is up cannot be shown.
    Journal more;
    // This ad was closed above, so showing it again is refused with a report to the new events.
    ad->Show(more.Events());
    auto destroyed = f.Load("vendor", AdFormat::Interstitial, more);
    destroyed->Destroy();
    EXPECT_FALSE(destroyed->CanShow());
    destroyed->Show(more.Events());
    // Both are loaded before either is shown, so the second is refused because of the ad on screen
    // and not because of its own state.
    auto first = f.Load("vendor", AdFormat::Interstitial, more);
    auto second = f.Load("primary", AdFormat::AppOpen, more);
    first->Show(more.Events());
    second->Show(more.Events());
    f.t.AdvanceFrames(2);
    // Each Load runs a frame, which delivers the refusal made just before it. That is why refusals
    // and loads alternate in the first part of the text.
    EXPECT_EQ(
        more.Joined(),
        "show failed: The ad has already been shown, loaded, show failed: The ad was destroyed, loaded, "
        "loaded, shown, show failed: Another full-screen ad is showing");
    EXPECT_TRUE(second->CanShow()) << "a refused show leaves the ad for later";
}

TEST(SimulatedAds, AShowingAdStaysUpAcrossASceneReload)
{
    Fixture f;
    int loads = 0;
    // The builder runs on every load of the scene, so its counter tells whether the reload really
    // took place: once for Load, once more for the reload.
    f.t.scene().SetBuilder([&](ink::Scene& s) {
        ++loads;
        s.CreateObject("game");
    });
    f.t.scene().Load();
    Journal journal;
    auto ad = f.Load("primary", AdFormat::Rewarded, journal);
    ad->Show(journal.Events());
    f.t.Frame();
    // Only requested here; the frames that follow carry it out while the ad is up.
    f.t.scene().RequestReload();
    f.t.AdvanceFrames(2);
    EXPECT_EQ(loads, 2);
    ASSERT_TRUE(f.ads.Showing());
    // The close button must still work after the reload and report to the events given before it.
    f.t.Tap(*f.ads.CloseButton());
    f.t.Frame();
    EXPECT_EQ(journal.Joined(), "loaded, shown, closed early");
}

TEST(SimulatedAds, ABannerIsDrawnWhileItIsBothLoadedAndShown)
{
    AdSettings s = Lockstep();
    ASSERT_EQ(ApplyAdSettings("delay=0.3,reserve:nofill", s), "");
    Fixture f(s);
    Journal journal;
    auto banner = f.ads.Network("primary")->CreateBanner("unit", kStandardBanner, BannerPosition::Bottom);
    auto none = f.ads.Network("reserve")->CreateBanner("unit", kStandardBanner, BannerPosition::BottomCenter);
    banner->Load({[&] { journal.Add("primary loaded"); }, [&](const AdError& e) { journal.Add(e.message); }});
    none->Load({[&] { journal.Add("reserve loaded"); },
                [&](const AdError& e) { journal.Add("reserve: " + e.message); }});
    // Shown before any answer has come. The wish to be shown is kept, and the banner appears once
    // it has loaded, without a second call.
    banner->Show();
    none->Show();
    f.t.Frame();
    EXPECT_TRUE(f.ads.VisibleBanners().empty()) << "drawn before it loaded";
    EXPECT_FALSE(banner->IsLoaded());
    // Together with the frame above this passes the delay of 0.3 s. The reserve banner gets its
    // answer too, but without an ad it stays undrawn although it was shown.
    f.t.AdvanceTime(0.3);
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_FALSE(none->IsLoaded());
    EXPECT_EQ(f.ads.VisibleBanners(), std::vector<std::string>{"primary"});
    // The runtime's query gives the same answer as VisibleBanners, here as plain text.
    EXPECT_EQ(*f.t.runtime().queries().Ask("banner", ""), "primary");
    banner->Hide();
    f.t.Frame();
    EXPECT_TRUE(f.ads.VisibleBanners().empty());
    // Hiding keeps the loaded ad, so the banner is back one frame later with no new load.
    banner->Show();
    f.t.Frame();
    EXPECT_EQ(f.ads.VisibleBanners().size(), 1u);
    banner->Destroy();
    // A destroyed banner ignores Show and does not come back.
    banner->Show();
    f.t.Frame();
    EXPECT_TRUE(f.ads.VisibleBanners().empty());
    EXPECT_EQ(journal.Joined(), "primary loaded, reserve: No fill");
    EXPECT_EQ(f.ads.Network("primary")->AnchoredAdaptiveBannerSize(360), (BannerSize{360, 54}));
    // A width of zero gives an empty size and not an error.
    EXPECT_EQ(f.ads.Network("primary")->AnchoredAdaptiveBannerSize(0), (BannerSize{0, 0}));
}

TEST(SimulatedAds, TheConsentFormAnswersAsSetOrAsThePlayerChooses)
{
    struct Row
    {
        ConsentMode mode;
        ConsentStatus status;
        bool canRequest;
        bool error;
    };
    // Obtained means that the player has answered, not that the answer was yes: after a decline
    // the status is Obtained and ads may still not be requested. Code that wants to load an ad has
    // to ask CanRequestAds.
    const Row rows[] = {
        {ConsentMode::NotRequired, ConsentStatus::NotRequired, true, false},
        {ConsentMode::Accept, ConsentStatus::Obtained, true, false},
        {ConsentMode::Decline, ConsentStatus::Obtained, false, false},
        {ConsentMode::Error, ConsentStatus::Unknown, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        AdSettings s = Lockstep();
        s.consent = r.mode;
        Fixture f(s);
        Journal journal;
        f.ads.Consent().Gather(
            [&](std::optional<std::string> error) { journal.Add(error ? "error" : "done"); });
        f.t.Frame();
        EXPECT_EQ(journal.Joined(), r.error ? "error" : "done");
        EXPECT_FALSE(journal.onMainThread);
        EXPECT_EQ(f.ads.Consent().status(), r.status);
        EXPECT_EQ(f.ads.Consent().CanRequestAds(), r.canRequest);
        // These modes settle by themselves, so no form with buttons may be up.
        EXPECT_EQ(f.ads.ConsentButton(true), nullptr);
    }

    // Asked: the form waits for the player's press, and the answer is kept for the next run.
    const auto file = std::filesystem::path(INK_TEST_BINARY_DIR) / "consent-answer.txt";
    std::filesystem::remove(file);
    for (bool consent : {false, true}) {
        SCOPED_TRACE(consent ? "consents" : "declines");
        // Each pass has to start without a stored answer; with the file of the pass before, the
        // form would be done at once and the wait below would fail.
        std::filesystem::remove(file);
        AdSettings s = Lockstep();
        s.consent = ConsentMode::Ask;
        {
            // The inner block ends this service before the next one opens the same file, as one
            // run of the game ends before another begins.
            Fixture f(s, file);
            Journal journal;
            f.ads.Consent().Gather([&](auto error) { journal.Add(error ? *error : "done"); });
            // A whole second without a press must leave the form open and the callback uncalled.
            f.t.AdvanceTime(1);
            EXPECT_TRUE(journal.Lines().empty()) << "done before the player answered";
            EXPECT_EQ(f.ads.Consent().status(), ConsentStatus::Required);
            ASSERT_NE(f.ads.ConsentButton(consent), nullptr);
            f.t.BackKey();  // the form takes the back key and keeps waiting
            EXPECT_FALSE(f.t.input().backKeyDown());
            f.t.Tap(*f.ads.ConsentButton(consent));
            f.t.Frame();
            EXPECT_EQ(journal.Joined(), "done");
            EXPECT_EQ(f.ads.Consent().CanRequestAds(), consent);
            EXPECT_EQ(f.ads.ConsentButton(consent), nullptr);
        }
        // The second run uses the same settings, still set to ask, and the same file. It must
        // finish within a frame without a press and give the stored answer, for a refusal as well
        // as for a consent.
        Fixture next(s, file);
        Journal journal;
        next.ads.Consent().Gather([&](auto error) { journal.Add(error ? *error : "done"); });
        next.t.Frame();
        EXPECT_EQ(journal.Joined(), "done");
        EXPECT_EQ(next.ads.Consent().status(), ConsentStatus::Obtained);
        EXPECT_EQ(next.ads.Consent().CanRequestAds(), consent);
    }
    std::filesystem::remove(file);
}

TEST(SimulatedAds, NothingCallsBackOnceTheServiceIsGone)
{
    std::atomic<int> calls{0};
    // The ad, the loader and the runtime are declared outside the block, so they outlive the
    // service and can be used after it is gone.
    std::shared_ptr<FullScreenAd> ad;
    std::unique_ptr<AdLoader> loader;
    inktest::TestRuntime t;
    {
        AdSettings s = Lockstep();
        s.defaults.loadDelay = 1;
        SimulatedAds ads(t.runtime(), s);
        auto first = ads.Network("primary")->CreateLoader(AdFormat::Interstitial);
        first->Load("unit", [&](auto a, auto) { ad = a; });
        t.Frame();
        // Passes the load delay of 1 s, so the first ad arrives and can be put on screen.
        t.AdvanceTime(1.05);
        ASSERT_TRUE(ad);
        ad->Show({.closed = [&](auto&) { ++calls; }});
        t.Frame();
        ASSERT_TRUE(ads.Showing());
        loader = ads.Network("primary")->CreateLoader(AdFormat::Rewarded);
        // Still waiting for its answer when the block ends. The service thus goes away with one ad
        // showing and one load open, and neither may call back.
        loader->Load("unit", [&](auto, auto) { ++calls; });
    }
    // Long enough for the open load to have fallen due, had it survived.
    t.AdvanceTime(2);
    EXPECT_EQ(calls.load(), 0);
    EXPECT_EQ(t.scene().Find("backdrop"), nullptr) << "the ad's panel outlived its network";
    loader->Load("unit", [&](auto, auto) { ++calls; });  // kept objects do nothing
    ad->Show({.shown = [&] { ++calls; }});
    t.AdvanceFrames(2);
    EXPECT_EQ(calls.load(), 0);
}

TEST(SimulatedAds, FreeRunningCallbacksArriveExactlyOnceWhileTheGameRuns)
{
    Fixture f(AdSettings{});  // not lockstep: callbacks run beside the frames
    // A plain vector is enough because its entries are changed only by functions posted to the
    // main thread. The counter beside it is raised on the network thread and has to be atomic.
    std::vector<int> delivered(60, 0);
    std::atomic<int> answered{0};
    // The loaders are kept until the end because destroying one would cancel its answer.
    std::vector<std::unique_ptr<AdLoader>> loaders;
    for (int i = 0; i < 60; ++i) {
        loaders.push_back(f.ads.Network(i % 2 ? "primary" : "vendor")->CreateLoader(AdFormat::Interstitial));
        // The callback only hands on to the main thread, as a game must.
        loaders.back()->Load("unit", [&, i](std::shared_ptr<FullScreenAd> ad, auto) {
            ++answered;
            const bool ready = ad && ad->CanShow();
            // Adds 1 for a usable ad and 100 otherwise, so a lost answer leaves 0, a doubled one
            // gives 2 and a bad one at least 100. Only exactly one good delivery gives 1.
            f.t.runtime().dispatcher().Post([&delivered, i, ready] { delivered[i] += ready ? 1 : 100; });
        });
        f.t.Frame();
    }
    // First the network thread finishes its work, which posts the last deliveries; then one frame
    // runs them. In the other order some could be missed.
    f.ads.Settle();
    f.t.Frame();
    EXPECT_EQ(answered.load(), 60);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(delivered[i], 1) << i;
}

TEST(SimulatedAds, PanelsAreDrawnOverTheGame)
{
    ink::OffscreenTarget target(270, 480);
    inktest::TestRuntime t({270, 480});
    AdSettings s = Lockstep();
    s.consent = ConsentMode::Ask;
    SimulatedAds ads(t.runtime(), s);
    auto& cam = t.scene().CreateObject("camera").AddComponent<ink::Camera>();
    // The game is a plain green with little red, so the red channel tells the light banner and
    // card from it, and the green channel tells the dark backdrop.
    cam.backgroundColor = {0.2f, 0.6f, 0.2f, 1};
    const std::string dir = INK_TEST_BINARY_DIR;

    auto banner = ads.Network("primary")->CreateBanner("unit", kStandardBanner, BannerPosition::Bottom);
    banner->Load({});
    banner->Show();
    t.AdvanceFrames(2);
    target.context().DrawScene(t.runtime());
    target.SavePng(dir + "/ad-banner.png");
    // Pixel rows count from the top of the 480-pixel picture: 470 lies in the banner at the
    // bottom, 240 in the middle of the game.
    ink::Color strip = target.Pixel(135, 470), middle = target.Pixel(135, 240);
    EXPECT_GT(strip.r, 0.9f) << "no light banner strip at the bottom";
    EXPECT_LT(middle.r, 0.3f) << "the banner covers the game";

    std::shared_ptr<FullScreenAd> ad;
    auto loader = ads.Network("vendor")->CreateLoader(AdFormat::Rewarded);
    loader->Load("unit", [&](auto a, auto) { ad = a; });
    t.Frame();
    ad->Show({});
    t.AdvanceTime(1.2);
    target.context().DrawScene(t.runtime());
    target.SavePng(dir + "/ad-rewarded.png");
    // Near the left edge, where the backdrop and not the creative is expected.
    ink::Color backdrop = target.Pixel(10, 240);
    EXPECT_LT(backdrop.g, 0.2f) << "the game shows through the ad";
    ink::Color creative = target.Pixel(40, 200);  // beside the translucent product box
    EXPECT_NEAR(creative.g, 0.52f, 0.1f);

    // The rewarded ad is closed first, so that it does not cover the consent form asked for next.
    t.Tap(*ads.CloseButton());
    ads.Consent().Gather({});
    t.AdvanceFrames(2);
    target.context().DrawScene(t.runtime());
    target.SavePng(dir + "/ad-consent.png");
    ink::Color card = target.Pixel(135, 140);
    EXPECT_GT(card.r, 0.9f) << "no consent card";
}
