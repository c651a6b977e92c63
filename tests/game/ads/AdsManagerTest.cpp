// The ad manager against the simulated networks: start-up, consent, banners, interstitials,
// rewarded videos and the reward hand-off. Callbacks come on the networks' own thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/game/ads/AdsFixture.h"

using namespace game;
using namespace gametest;
using ink::ads::AdFormat;

namespace {

constexpr const char* kPrimary = AdsManager::PRIMARYNETWORK;
constexpr const char* kVendor = AdsManager::VENDORNETWORK;
constexpr const char* kReserve = AdsManager::RESERVENETWORK;

// Records each reward hand-off in order, so a test can tell a missing call from a doubled one.
struct HandOffs
{
    std::vector<std::pair<bool, int>> calls;
    RewardAdCallback Callback()
    {
        // The callback captures this object's address, so the recorder has to stay in place and
        // alive for as long as a hand-off may still arrive.
        return [this](bool completed, int32_t amount) { calls.emplace_back(completed, amount); };
    }
};

// Counts the load requests a network has received for one format, whether or not they were filled.
int Loads(AdsRun& run, const char* network, AdFormat format)
{
    return run.ads->LoadRequests(network, format);
}

}  // namespace

TEST(AdsStartUp, EveryStartCountsALaunchInTheStoreAndASecondManagerStandsDown)
{
    // The store lives outside the loop while each AdsRun builds and tears down its own runtime, so
    // the count can pass from one launch to the next only through the store.
    ink::MemoryPreferenceStore store;
    for (int launch = 1; launch <= 3; ++launch) {
        AdsRun run("", {}, &store);
        EXPECT_EQ(store.GetInt("LaunchCount"), launch);
        // The address is kept to show later that the very same manager survived, not an equal one
        // built anew.
        AdsManager& first = run.manager();
        // A scene reload keeps the manager; a second one made in a scene destroys itself.
        run.t.scene().RequestReload();
        run.t.Frame();
        auto& second = run.t.scene().CreateObject("AdsManager 2").AddComponent<AdsManager>();
        (void)second;
        // The frames give the second manager time to start, find the first one in place and
        // destroy itself.
        run.t.AdvanceFrames(2);
        EXPECT_EQ(&run.manager(), &first);
        EXPECT_EQ(run.t.scene().Find("AdsManager 2"), nullptr);
        // Checked again because neither the reload nor the second manager may count as a launch.
        EXPECT_EQ(store.GetInt("LaunchCount"), launch);
    }
}

TEST(AdsStartUp, NoNetworkIsAskedForAnythingBeforeConsentAllowsIt)
{
    struct Row
    {
        const char* settings;
        const char* answer;  // pressed on the form: "yes", "no", or "" when no form shows
        // Whether the networks may start, which decides every load count and both ready flags
        // below.
        bool started;
    };
    const Row rows[] = {
        {"consent=none", "", true},   {"consent=accept", "", true}, {"consent=decline", "", false},
        {"consent=error", "", false}, {"consent=ask", "yes", true}, {"consent=ask", "no", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.settings) + " " + r.answer);
        ink::LogCapture log;
        AdsRun run(std::string(r.settings) + ",delay=0.2");
        // Half a second is more than the 0.2 second delay, so whatever start-up does without the
        // player has happened by now.
        run.Advance(0.5);
        if (*r.answer) {
            // While the form is still open both networks must have been asked for nothing; a count
            // taken only after the answer could not tell an early request from a proper one.
            EXPECT_EQ(Loads(run, kPrimary, AdFormat::Interstitial), 0) << "asked before the player answered";
            EXPECT_EQ(Loads(run, kVendor, AdFormat::Interstitial), 0);
            ASSERT_NE(run.ads->ConsentButton(true), nullptr);
            run.t.Tap(*run.ads->ConsentButton(std::string(r.answer) == "yes"));
            run.Advance(1);
        }
        // Compared for equality, so a second request for the same format fails just as a missing
        // one does.
        const int expected = r.started ? 1 : 0;
        EXPECT_EQ(Loads(run, kPrimary, AdFormat::Interstitial), expected);
        EXPECT_EQ(Loads(run, kPrimary, AdFormat::Rewarded), expected);
        EXPECT_EQ(Loads(run, kPrimary, AdFormat::AppOpen), expected);
        EXPECT_EQ(Loads(run, kPrimary, AdFormat::Banner), expected);
        EXPECT_EQ(Loads(run, kVendor, AdFormat::Rewarded), expected);
        EXPECT_EQ(run.manager().interstitialAdReady(), r.started);
        EXPECT_EQ(run.manager().rewardVideoReady(), r.started);
        EXPECT_TRUE(log.Contains("Google Mobile Ads gathering consent."));
        // Gathering consent is logged for every row, but this line only where requests are
        // allowed, so the log has to agree with the load counts.
        EXPECT_EQ(log.Contains("Google Mobile Ads CanRequestAds."), r.started);
        if (std::string(r.settings) == "consent=error") {
            EXPECT_TRUE(log.Contains("Failed to gather consent with error: "));
        }
    }

    // Without a consent controller nothing ever starts.
    ink::LogCapture log;
    // The configure function runs inside the scene builder, straight after the manager is built,
    // so the controller is gone before the first frame.
    AdsRun run("", [](AdsManager& m) { m._consentController = nullptr; });
    run.Advance(1);
    // Counts can't be negative, so a sum of zero means that neither network was asked.
    EXPECT_EQ(Loads(run, kPrimary, AdFormat::Interstitial) + Loads(run, kVendor, AdFormat::Interstitial), 0);
    EXPECT_TRUE(log.Contains("consent controller is missing"));
}

TEST(AdsStartUp, APlatformWithoutAdNetworksRunsWithoutAdsOrErrors)
{
    ink::LogCapture log;
    AdsManager::ResetStatics();
    {
        // AdsRun would install the simulated networks, so the runtime is set up by hand here and
        // its ads service is left unset.
        inktest::TestRuntime t;
        ink::MemoryPreferenceStore prefs;
        t.runtime().services().prefs = &prefs;
        t.scene().SetBuilder([](ink::Scene& s) { BuildAdsManager(s); });
        t.scene().Load();
        // Long enough to include the first availability check, which comes after one second.
        t.AdvanceTime(1.5);
        AdsManager& ads = *AdsManager::instance;
        EXPECT_EQ(prefs.GetInt("LaunchCount"), 1);
        EXPECT_FALSE(ads.interstitialAdReady());
        EXPECT_FALSE(ads.rewardVideoReady());
        ads.ShowInterstitial(false);
        // Without a network not even a refusal is handed off, so any call at all is a failure.
        ads.ShowRewardVideo([](bool, int32_t) { ADD_FAILURE() << "a hand-off without any network"; });
        ads.ShowBanner();
        ads.HideBanner();
        // Gives a late callback time to arrive before the scene goes.
        t.AdvanceTime(1.5);
        t.scene().DestroyAll();
    }
    AdsManager::ResetStatics();
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(AdsStartUp, WithAdsSwitchedOffTheNetworksStartButThePrimaryNetworkIsAskedOnlyForTheAppOpenAd)
{
    AdsRun run("ads=off");  // as a build that switches ads off
    run.Advance(0.5);
    EXPECT_EQ(Loads(run, kPrimary, AdFormat::AppOpen), 1);
    EXPECT_EQ(Loads(run, kPrimary, AdFormat::Interstitial), 0);
    EXPECT_EQ(Loads(run, kPrimary, AdFormat::Rewarded), 0);
    EXPECT_EQ(Loads(run, kPrimary, AdFormat::Banner), 0);
    EXPECT_EQ(Loads(run, kVendor, AdFormat::Rewarded), 1);
    AdsManager& ads = run.manager();
    // Readiness reflects what has loaded, not whether ads are switched on; the calls that follow
    // must still show nothing.
    EXPECT_TRUE(ads.rewardVideoReady()) << "the vendor network still loads its placements";
    HandOffs h;
    ads.ShowRewardVideo(h.Callback());
    ads.ShowInterstitial(false);
    ads.ShowBanner();
    run.Advance(0.5);
    EXPECT_FALSE(run.ads->Showing());
    EXPECT_TRUE(run.ads->VisibleBanners().empty());
    // The refused request must not be left waiting, or the game would go on expecting a reward
    // that can't come.
    EXPECT_FALSE(AdsManager::RewardPending());
    EXPECT_FALSE(ads.showingBannerAd());
}

TEST(AdsStartUp, TestModeAsksForThePublicTestUnitsAndOtherwiseForTheConfiguredOnes)
{
    for (bool test : {true, false}) {
        SCOPED_TRACE(test ? "test ads" : "configured ads");
        // Test mode is the default of the settings, so only the second pass has to switch it off.
        AdsRun run(test ? "" : "testads=off", [](AdsManager& m) {
            m._adsConfig._androidInterstitialID = "ca-app-pub-1111111111111111/2222222222";
            m._adsConfig._androidRewardID = "ca-app-pub-1111111111111111/3333333333";
            m._adsConfig._yandexPublisherNumber = "1234567";
        });
        // Start-up leaves the reserve network alone, so it is started by hand to have its requests
        // recorded as well.
        run.manager().InitYandex();
        run.Advance(0.2);
        using V = std::vector<std::string>;
        EXPECT_EQ(run.ads->RequestedAdUnits(kPrimary, AdFormat::Interstitial),
                  V{test ? AdsManager::ANDROIDINTERSTITIALIDTEST : "ca-app-pub-1111111111111111/2222222222"});
        EXPECT_EQ(run.ads->RequestedAdUnits(kPrimary, AdFormat::Rewarded),
                  V{test ? AdsManager::ANDROIDREWARDIDTEST : "ca-app-pub-1111111111111111/3333333333"});
        // Outside test mode the reserve units are built from the publisher number, with the ending
        // 2 for the interstitial and 1 for the banner.
        EXPECT_EQ(run.ads->RequestedAdUnits(kReserve, AdFormat::Interstitial),
                  V{test ? "demo -interstitial-yandex" : "R-M-1234567-2"});
        EXPECT_EQ(run.ads->RequestedAdUnits(kReserve, AdFormat::Banner),
                  V{test ? "demo -banner-yandex" : "R-M-1234567-1"});
        // The vendor placement has the same name in both modes.
        EXPECT_EQ(run.ads->RequestedAdUnits(kVendor, AdFormat::Rewarded), V{"rewardedVideo"});
        EXPECT_TRUE(run.ads->UserAgeRestricted(kReserve));
    }
}

TEST(AdsStartUp, NoAdUnitGameIdOrKeyIsWrittenToTheLog)
{
    // Made before the run and read after it ends, so the lines logged during start-up and teardown
    // are searched too.
    ink::LogCapture log;
    const std::vector<std::string> secrets = {"ca-app-pub-1111111111111111/2222222222",
                                              "ca-app-pub-1111111111111111/3333333333",
                                              "ca-app-pub-1111111111111111/4444444444",
                                              "ca-app-pub-1111111111111111/5555555555",
                                              "5512345",
                                              "appLovinKeyA1b2C3",
                                              "7654321"};
    {
        // One load error and failing vendor shows are provoked on purpose, because messages about
        // failures are where an identifier could easily slip in.
        AdsRun run("primary.appopen:error vendor:showfail", [&](AdsManager& m) {
            // With test units in use the configured values would never be requested, and their
            // absence from the log would prove nothing.
            m._adsConfig._useTestAds = false;
            m._adsConfig._androidBannerID = secrets[0];
            m._adsConfig._androidInterstitialID = secrets[1];
            m._adsConfig._androidRewardID = secrets[2];
            m._adsConfig._androidAppOpenAdID = secrets[3];
            m._adsConfig._vendorAdAppIDAndroid = secrets[4];
            m._adsConfig._appLovinSDKKey = secrets[5];
            m._adsConfig._yandexPublisherNumber = secrets[6];
        });
        AdsManager& ads = run.manager();
        ads.InitYandex();
        run.Advance(0.5);
        HandOffs h;
        ads.ShowRewardVideo(h.Callback());
        run.WatchAndClose(5.1);
        // Asks for the vendor network first, which leads into its failing show.
        ads.ShowInterstitial(true);
        ads.ShowBanner();
        run.Advance(1.5);
    }
    // Guards against an empty pass: with nothing logged, the search below would succeed without
    // checking anything.
    ASSERT_GT(log.Lines().size(), 10u);
    for (const auto& line : log.Lines())
        for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST(AdsBanner, ShowBannerShowsExactlyOneLoadedBannerInTheNetworksOrder)
{
    struct Row
    {
        const char* settings;
        // The networks whose banners are on screen after ShowBanner, at most one even when several
        // have loaded.
        std::vector<std::string> shown;
    };
    const Row rows[] = {
        {"", {kPrimary}},
        {"primary:nofill", {kVendor}},
        {"primary.banner:error vendor.banner:nofill", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.settings);
        AdsRun run(r.settings);
        run.Advance(1.2);  // the vendor banner is asked for once its network has started
        AdsManager& ads = run.manager();
        ads.ShowBanner();
        run.t.Frame();
        EXPECT_EQ(run.ads->VisibleBanners(), r.shown);
        // The flag records that a banner was asked for, not that one is visible: it is true even
        // in the last row, where nothing loaded.
        EXPECT_TRUE(ads.showingBannerAd());
        ads.HideBanner();
        run.t.Frame();
        EXPECT_TRUE(run.ads->VisibleBanners().empty());
        EXPECT_FALSE(ads.showingBannerAd());
    }

    // Shown before anything loaded: nothing; shown again once the primary banner loads: it.
    AdsRun run("primary.banner:delay=2");
    // After one second the primary banner is still loading and the vendor's has arrived, so the
    // vendor's is the one shown.
    run.Advance(1);
    run.manager().ShowBanner();
    run.t.Frame();
    EXPECT_EQ(run.ads->VisibleBanners(), std::vector<std::string>{kVendor});
    run.Advance(1.5);
    EXPECT_EQ(run.ads->VisibleBanners(), std::vector<std::string>{kVendor}) << "a load alone changes nothing";
    // The choice is made only inside ShowBanner. This second call finds the primary banner loaded
    // and swaps it in, so there is still just one on screen.
    run.manager().ShowBanner();
    run.t.Frame();
    EXPECT_EQ(run.ads->VisibleBanners(), std::vector<std::string>{kPrimary});

    // Once every ad is destroyed, hiding does nothing more.
    run.manager().DestoyAllAds();
    run.t.Frame();
    EXPECT_TRUE(run.ads->VisibleBanners().empty());
    // Destroying the ads also switches them off, which is why the ShowBanner that follows has no
    // effect.
    EXPECT_FALSE(run.manager().adsEnabled());
    run.manager().ShowBanner();
    run.t.Frame();
    EXPECT_TRUE(run.ads->VisibleBanners().empty());
}

TEST(AdsBanner, TheBannerSizeNeverDividesByAZeroDensityOrScale)
{
    struct Row
    {
        ink::Vec2 screen;
        float dpi;
        float scale;
        ink::ads::BannerSize size;
    };
    // Pixels are divided by the scale: 1080 / 2.625 = 411, and 480 dpi counts as scale 480 / 160 =
    // 3, giving 360. In the portrait rows the height is 15 percent of the width, rounded: 54, 62
    // and 81.
    const Row rows[] = {
        {{1080, 1920}, 0, 0, {360, 54}},       // the desktop says nothing: a phone's 360 dp
        {{1080, 1920}, 480, 0, {360, 54}},     // density from the screen
        {{1080, 1920}, 0, 2.625f, {411, 62}},  // the network's scale wins
        {{540, 960}, 0, 0, {360, 54}},
        {{1080, 1920}, 320, 2, {540, 81}},  // a 7-inch portrait screen still gets the adaptive size
        {{1920, 1080}, 320, 2, {468, 60}},  // landscape: the fixed size by the diagonal
        {{1920, 1080}, 0, 0, {320, 50}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.screen.x) + " dpi " + std::to_string(r.dpi) + " scale " +
                     std::to_string(r.scale));
        ink::LogCapture log;
        game::AdsManager::ResetStatics();
        // Built by hand and not through AdsRun, because the screen size and density must be in
        // place before the manager measures them for its banner.
        inktest::TestRuntime t(r.screen);
        t.runtime().SetScreenDpi(r.dpi);
        ink::MemoryPreferenceStore prefs;
        auto settings = AdWords("");
        settings.deviceScale = r.scale;
        // Declared after the runtime and the store, so it is destroyed before both of them.
        ink::ads::SimulatedAds ads(t.runtime(), settings);
        t.runtime().services().prefs = &prefs;
        t.runtime().services().ads = &ads;
        t.scene().SetBuilder([](ink::Scene& s) { BuildAdsManager(s); });
        t.scene().Load();
        t.AdvanceFrames(3);
        // Stops the test here instead of following a null pointer when no banner view was made.
        ASSERT_TRUE(AdsManager::instance && AdsManager::instance->_bannerView);
        EXPECT_EQ(AdsManager::instance->_bannerView->size(), r.size);
        EXPECT_TRUE(log.Contains("requesting width: " + std::to_string(r.size.width) +
                                 " Height: " + std::to_string(r.size.height)));
        // The manager goes while the networks and the store it uses still exist; all of them are
        // locals of this pass.
        t.scene().DestroyAll();
    }
    game::AdsManager::ResetStatics();
}

TEST(AdsInterstitial, TheFirstReadyNetworkShowsAndAClosedPrimaryAdIsReplacedFromTheMainThread)
{
    AdsRun run("skip=0.5");
    run.Advance(0.5);
    AdsManager& ads = run.manager();
    ASSERT_TRUE(ads.interstitialAdReady());

    ads.ShowInterstitial(false);
    run.t.Frame();
    ASSERT_TRUE(run.ads->Showing());
    EXPECT_EQ(run.ads->Showing()->network, kPrimary);
    // Still one request while the ad is on screen; the replacement is asked for only after the
    // close.
    EXPECT_EQ(Loads(run, kPrimary, AdFormat::Interstitial), 1);
    // The ad can be closed after the 0.5 seconds given by skip, so 0.6 is just enough.
    run.WatchAndClose(0.6);
    EXPECT_EQ(Loads(run, kPrimary, AdFormat::Interstitial), 2) << "no new request after the close";

    ads.ShowInterstitial(true);  // the vendor network first when asked
    run.t.Frame();
    ASSERT_TRUE(run.ads->Showing());
    EXPECT_EQ(run.ads->Showing()->network, kVendor);
    run.WatchAndClose(0.6);
    EXPECT_EQ(run.ads->LoadRequests(kVendor, AdFormat::Interstitial), 2) << "the vendor placement reloads";

    // Nothing ready anywhere: the reserve network's not-ready report, and no ad.
    AdsRun none("nofill");
    // The manager is reached through a static instance that the new run has replaced, so from here
    // on run.manager() would return this run's manager as well.
    none.Advance(0.5);
    EXPECT_FALSE(none.manager().interstitialAdReady());
    none.manager().ShowInterstitial(false);
    none.t.Frame();
    EXPECT_FALSE(none.ads->Showing());
    EXPECT_NE(none.manager().message.find("Interstitial is not ready yet"), std::string::npos);
}

TEST(AdsInterstitial, AVendorPlacementThatFailsToShowIsNotReadyAnyMore)
{
    // With nothing from the primary network the vendor placement is the only one that can be
    // chosen.
    AdsRun run("primary:nofill vendor:showfail");
    run.Advance(0.5);
    AdsManager& ads = run.manager();
    ASSERT_TRUE(ads.VendorInterstitialAdReady());
    ads.ShowInterstitial(false);
    // The failure is reported back by callback, so it needs a moment to reach the manager.
    run.Advance(0.1);
    EXPECT_FALSE(run.ads->Showing());
    EXPECT_FALSE(ads.interstitialAdReady());
    EXPECT_EQ(run.ads->LoadRequests(kVendor, AdFormat::Interstitial), 1) << "a failed show is not reloaded";
}

TEST(AdsRewarded, TheAvailabilityCheckRunsAfterOneSecondThenEveryFive)
{
    // The vendor's video takes three seconds, so it becomes ready between the check at one second
    // and the check at six.
    AdsRun run("primary:nofill vendor.rewarded:delay=3");
    std::vector<std::pair<double, bool>> told;
    AdsManager::onRewardAdLoadedEvent.push_back(
        [&](bool ready) { told.emplace_back(run.t.runtime().time().time, ready); });
    // Ends shortly after the third check at 11 seconds. With the early report of the failed load
    // that makes four calls.
    run.Advance(11.2);
    // The primary network's failed load tells the listeners too, at once.
    ASSERT_EQ(told.size(), 4u);
    EXPECT_LT(told[0].first, 0.1);
    EXPECT_FALSE(told[0].second);
    EXPECT_NEAR(told[1].first, 1, 0.05);
    EXPECT_FALSE(told[1].second);
    // The video has been loaded since about three seconds, but the listeners hear of it only at
    // this check.
    EXPECT_NEAR(told[2].first, 6, 0.05);
    EXPECT_TRUE(told[2].second);
    EXPECT_NEAR(told[3].first, 11, 0.05);
}

TEST(AdsRewarded, EachCallbackOrderDeliversTheHandOffExactlyOnce)
{
    struct Row
    {
        const char* name;
        const char* settings;
        // True lets the video run to its end before closing; false closes it straight away.
        bool watch;
        // False lets the simulated networks run freely on their own thread, so the hand-off must
        // also hold without a fixed order of steps.
        bool lockstep;
        std::vector<std::pair<bool, int>> expected;
    };
    // A granted reward carries the amount 1 and a refusal the amount 0.
    const std::vector<std::pair<bool, int>> granted{{true, 1}}, refused{{false, 0}};
    // When the close comes first, the manager waits a short grace for the reward. A lag of 0.6
    // seconds falls inside it and is granted; a lag of 2 falls outside, so the refusal has already
    // gone out and the late reward must not add a second call.
    const Row rows[] = {
        {"reward then close", "reward=end", true, true, granted},
        {"close then reward", "reward=close-first", true, true, granted},
        {"close, reward within the grace", "reward=close-first,lag=0.6", true, true, granted},
        {"close, reward after the grace", "reward=close-first,lag=2", true, true, refused},
        {"reward twice", "reward=twice", true, true, granted},
        {"closed early", "reward=end", false, true, refused},
        {"closed early, late reward order", "reward=close-first", false, true, refused},
        {"no reward", "reward=never", true, true, refused},
        {"show fails", "primary:showfail vendor:nofill", true, true, refused},
        {"vendor, watched", "primary:nofill", true, true, granted},
        {"vendor, closed early", "primary:nofill", false, true, refused},
        {"free-running: reward then close", "reward=end", true, false, granted},
        {"free-running: close then reward", "reward=close-first,lag=0.3", true, false, granted},
        {"free-running: reward twice", "reward=twice", true, false, granted},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto settings = AdWords(std::string(r.settings) + ",length=2");
        settings.lockstep = r.lockstep;
        AdsRun game(settings);
        // Free-running, each step of the start-up may take a few frames to come back.
        for (int i = 0; i < 20 && !game.manager().rewardVideoReady(); ++i) {
            game.ads->Settle();
            game.t.Frame();
        }
        AdsManager& ads = game.manager();
        ASSERT_TRUE(ads.rewardVideoReady());
        HandOffs h;
        ads.ShowRewardVideo(h.Callback());
        game.t.Frame();
        // In the row where the show fails there is no ad to close, and CloseAd would report that
        // as a failure.
        if (game.ads->Showing()) {
            // The videos last two seconds, so 2.1 takes this one past its end.
            if (r.watch) game.Advance(2.1);
            game.CloseAd();
        }
        // Four rounds of 0.75 make three seconds, which outlasts the longest lag of 2 and so
        // catches a reward that arrives after the refusal.
        for (int i = 0; i < 4; ++i) {
            game.Advance(0.75);
            game.ads->Settle();
        }
        // Comparing the whole list checks the result and the number of calls together.
        EXPECT_EQ(h.calls, r.expected);
        EXPECT_FALSE(AdsManager::RewardPending());
        EXPECT_FALSE(game.ads->Showing());
    }
}

TEST(AdsReserve, TheReserveNetworkServesOnlyOnceStartedAndLast)
{
    AdsRun run("primary:nofill vendor:nofill length=1 skip=0.2");
    run.Advance(0.5);
    AdsManager& ads = run.manager();
    EXPECT_EQ(Loads(run, kReserve, AdFormat::Interstitial), 0) << "the game's start-up does not start it";
    EXPECT_FALSE(ads.interstitialAdReady());
    // With the reserve network not started, this leaves only a message behind and shows nothing.
    ads.ShowRewardedAd();
    EXPECT_NE(ads.message.find("RewardedAd is not ready yet"), std::string::npos);

    ads.InitYandex();
    run.Advance(0.2);
    EXPECT_NE(ads.message.find("Banner is requested"), std::string::npos);
    // Both other networks have no fill, so from here on readiness can come only from the reserve
    // network.
    EXPECT_TRUE(ads.interstitialAdReady());
    EXPECT_TRUE(ads.rewardVideoReady());
    ads.ShowInterstitial(false);
    run.t.Frame();
    ASSERT_TRUE(run.ads->Showing());
    EXPECT_EQ(run.ads->Showing()->network, kReserve);
    run.WatchAndClose(0.3);
    run.Advance(0.2);
    EXPECT_EQ(Loads(run, kReserve, AdFormat::Interstitial), 2) << "a dismissed interstitial is replaced";

    HandOffs h;
    ads.ShowRewardVideo(h.Callback());
    run.t.Frame();
    ASSERT_TRUE(run.ads->Showing());
    run.WatchAndClose(1.1);
    // The hand-off may follow the close by a while, so the list is read only after waiting.
    run.Advance(1.5);
    EXPECT_EQ(h.calls, (std::vector<std::pair<bool, int>>{{true, 1}}));

    ads.ShowBanner();
    run.t.Frame();
    // The reserve banner gets its turn because neither network ahead of it has one loaded.
    EXPECT_EQ(run.ads->VisibleBanners(), std::vector<std::string>{kReserve});
}
