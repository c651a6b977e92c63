// Ads in the real game scene: the app-open ad of every second launch, callbacks that land after a
// scene reload, and a whole client played with no ad to show.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/TextLabel.h"
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Mappers/ColorMapper.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;
using ink::ads::AdFormat;

namespace {

// The content is built on the first call and then shared by the tests that use it, through a const
// reference, so each harness starts from the same data and no test can alter it for the next.
const SceneContent& Content()
{
    static const SceneContent content = MakeContent();
    return content;
}

// Both conditions matter: the screen must be active and the label must read exactly `text`. A text
// left on a hidden screen does not count, nor does the same screen with other words on it.
bool NoticeShowing(GameHarness& game, const std::string& text)
{
    GameManager& gm = game.gm();
    return gm.loadingScreen && gm.loadingScreen->activeInHierarchy() && gm.loadingLabel->text == text;
}

}  // namespace

TEST(AppOpenAd, EverySecondLaunchShowsItBehindTheLoadingNoticeWhileTheTitleIsUp)
{
    ink::MemoryPreferenceStore store;
    // Each pass builds a new harness, which stands for one launch. The store is declared outside
    // the loop, so LaunchCount carries on through 1, 2, 3 and 4.
    for (int launch = 1; launch <= 4; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        GameHarness game(Content(), {.prefs = &store, .ads = AdWords("primary.appopen:delay=0.3")});
        EXPECT_EQ(store.GetInt("LaunchCount"), launch);
        ASSERT_TRUE(game.sm().TitleScreen->activeInHierarchy());
        // The ad loads after 0.3 s, so 0.35 s is just past that: on launches 2 and 4 the notice is
        // already up but the ad is not. The further 0.5 s below takes the notice down and puts the
        // ad in its place.
        game.Advance(0.35f);
        const bool even = launch % 2 == 0;
        EXPECT_EQ(NoticeShowing(game, "Showing Ad"), even);
        EXPECT_FALSE(game.ads().Showing()) << "no pause behind the notice";
        game.Advance(0.5f);
        EXPECT_FALSE(NoticeShowing(game, "Showing Ad"));
        // An assertion that ends the test, because the even branch dereferences the optional.
        ASSERT_EQ(game.ads().Showing().has_value(), even);
        if (even) {
            EXPECT_EQ(game.ads().Showing()->format, AdFormat::AppOpen);
            game.Advance(2.1f);
            game.TapUI(*game.ads().CloseButton());
            game.Step(2);
            EXPECT_FALSE(game.ads().Showing());
        }
        // The count starts afresh with each harness, so launch 4 expects 1 and not 2.
        EXPECT_EQ(game.ads().ShowRequests(AdsManager::PRIMARYNETWORK, AdFormat::AppOpen), even ? 1 : 0);
    }
}

TEST(AppOpenAd, OneThatLoadsAfterThePlayerLeftTheTitleIsKeptButNeverShown)
{
    ink::MemoryPreferenceStore store;
    // With 1 stored, this launch becomes the second, an even one on which the ad would be due.
    store.SetInt("LaunchCount", 1);
    GameHarness game(Content(), {.prefs = &store, .ads = AdWords("primary.appopen:delay=1")});
    // The title is left before the ad's one second of loading is over. At 1.2 s the ad can be
    // shown, but the title it belongs to is no longer active.
    game.sm().TriggerClienteleModeSelect();
    game.Advance(1.2f);
    EXPECT_FALSE(game.sm().TitleScreen->activeInHierarchy());
    EXPECT_TRUE(AdsManager::instance->_appOpenAd && AdsManager::instance->_appOpenAd->CanShow());
    // The flag is set although nothing was shown. It is static, so it outlasts the reload below
    // and keeps the loaded ad from appearing when the title comes back.
    EXPECT_TRUE(AdsManager::_showedInterstitialAdOnlaunch);
    EXPECT_FALSE(NoticeShowing(game, "Showing Ad"));
    // Back on the title later in the run: the launch decision has been taken.
    game.scene().RequestReload();
    game.Advance(1);
    EXPECT_TRUE(game.sm().TitleScreen->activeInHierarchy());
    EXPECT_FALSE(game.ads().Showing());
    EXPECT_EQ(game.ads().ShowRequests(AdsManager::PRIMARYNETWORK, AdFormat::AppOpen), 0);
}

TEST(AdsAcrossReloads, ADelayedInterstitialAndALateRewardReachTheSceneThatIsCurrentWhenTheyFire)
{
    ink::LogCapture log;
    GameHarness game(Content(), {.ads = AdWords("reward=close-first,lag=0.5,length=1,skip=0.2")});
    game.Advance(0.2f);
    // This reference is used across both reloads: the ads manager stays the same object while the
    // GameManager is replaced.
    AdsManager& ads = *AdsManager::instance;

    // The interstitial offered on the way back to a list fires after the reload.
    ink::Ref<GameManager> before(game.gm());
    // Filled in when the callback runs, not when it is handed over, so it records which controller
    // was current at that moment.
    GameManager* seenAfter = nullptr;
    // The notice goes up at once and the ad follows a second later. The reload is requested inside
    // that second, so the callback has to outlive the scene in which it was made.
    ads.ShowInterstitialWithNotice(1.0f, [&] { seenAfter = GameManager::instance.get(); });
    EXPECT_TRUE(NoticeShowing(game, "Showing Ad"));
    game.scene().RequestReload();
    game.Step();
    EXPECT_FALSE(before) << "the reload did not replace the controller";
    game.Advance(1.05f);
    ASSERT_TRUE(game.ads().Showing());
    EXPECT_EQ(game.ads().Showing()->format, AdFormat::Interstitial);
    ASSERT_NE(seenAfter, nullptr);
    EXPECT_EQ(seenAfter, GameManager::instance.get());
    EXPECT_FALSE(NoticeShowing(game, "Showing Ad"));
    game.Advance(0.3f);
    game.TapUI(*game.ads().CloseButton());
    game.Step(2);

    // A reward that comes after the close, with a reload in between, refills through the new scene.
    ink::Ref<GameManager> asked(game.gm());
    // A Ref tests false once its object is gone, so the later assertion on it also proves that the
    // controller the callback saw is still alive.
    ink::Ref<GameManager> refilled;
    bool completed = false;
    ASSERT_TRUE(ads.rewardVideoReady());
    ads.ShowRewardVideo([&](bool c, int32_t) {
        completed = c;
        refilled = GameManager::instance.get();
    });
    // 1.1 s is just past length=1, so the video has been watched to its end. The reward then lags
    // the close by 0.5 s, which leaves room for the reload to fall between the two.
    game.Advance(1.1f);
    game.TapUI(*game.ads().CloseButton());
    game.scene().RequestReload();
    game.Step();
    EXPECT_FALSE(asked);
    game.Advance(1.5f);
    EXPECT_TRUE(completed);
    ASSERT_TRUE(refilled);
    EXPECT_EQ(refilled.get(), GameManager::instance.get());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(AdsNoFill, AWholeClientPlaysWithNoAdAndNoWait)
{
    ink::LogCapture log;
    GameHarness game(Content(), {.ads = AdWords("nofill")});
    int noticeFrames = 0, adFrames = 0;
    // The hook samples during the frames themselves, adding 1 for each in which a notice or an ad
    // is up. One that lasted a single frame inside an Advance would still be counted, where a
    // check between steps would miss it.
    auto watch = game.rt().AddFrameHook([&](const ink::FrameTime&) {
        noticeFrames += game.gm().loadingScreen->activeInHierarchy();
        adFrames += game.ads().Showing().has_value();
    });
    AdsManager& ads = *AdsManager::instance;
    EXPECT_FALSE(ads.interstitialAdReady());
    EXPECT_FALSE(ads.rewardVideoReady());

    // Three visits: the third return to the list is where an interstitial would be offered.
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        // Taken before the client is opened, so the limit of 60 * 8 = 480 frames below covers the
        // whole visit: opening, colouring and the return to the list.
        const long frames = game.rt().time().frameCount;
        game.OpenClient(1);
        // Fetched anew on each visit, because the return to the list reloads the scene and with it
        // replaces the controller.
        GameManager& gm = game.gm();
        game.TapUI(gm.CMapper->MajorShades.at(1)->gameObject());
        // Stops as soon as the colouring is complete and passes over parts that take no colour.
        // After the tap and a quarter of a second, OnColorApplied is called directly to finish the
        // part.
        for (int i = 0; i < gm.CurrentTattooTotalParts && !gm.IsColorComplete; ++i) {
            if (!gm.CurrentTattooPartColorHandler[i]->IsColorable) continue;
            game.TapPart(i);
            game.Advance(0.25f);
            gm.OnColorApplied();
        }
        EXPECT_TRUE(gm.IsColorComplete);
        // Every part gets the same shade, whatever the design asks for, so only the minimum of one
        // star is expected.
        EXPECT_GE(gm.RetrieveStarsForTattoo(), 1);
        game.sm().OnClientListClick();
        game.Step(2);
        EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ClienteleScreen);
        EXPECT_LT(game.rt().time().frameCount - frames, 60 * 8) << "the visit waited";
    }
    // The three returns take the count to 1, 2 and back to 0: the third one restarts it even
    // though there was nothing to offer.
    EXPECT_EQ(game.prefs().GetInt("IntCount"), 0);
    EXPECT_EQ(noticeFrames, 0);
    EXPECT_EQ(adFrames, 0);
    // Stricter than the frame counts above: no network was even asked to show an ad, in any of the
    // three formats.
    for (const char* network : {AdsManager::PRIMARYNETWORK, AdsManager::VENDORNETWORK})
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
            EXPECT_EQ(game.ads().ShowRequests(network, f), 0);
    EXPECT_TRUE(game.ads().VisibleBanners().empty());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The heart offered for a video, through the hearts button and the dialog as a player would,
// under every order in which a network may report the video's end.
TEST(RewardedVideoHearts, EachCallbackOrderGrantsExactlyTheHeartsEarned)
{
    struct Row
    {
        const char* name;
        const char* settings;
        // When false the video is closed without waiting out its two seconds, so it ends unearned.
        bool watch;
        bool lockstep;
        int hearts;  // after the video, from 4
    };
    // The two late rows bracket the grace period: a reward 0.6 s after the close still pays, one 2
    // s after it does not. The exact limit between them is not pinned here.
    const Row rows[] = {
        {"reward then close", "reward=end", true, true, 5},
        {"close then reward", "reward=close-first", true, true, 5},
        {"close, reward late but within the grace", "reward=close-first,lag=0.6", true, true, 5},
        {"close, reward after the grace", "reward=close-first,lag=2", true, true, 4},
        {"reward twice", "reward=twice", true, true, 5},
        {"close only: closed early", "reward=end", false, true, 4},
        {"close only: no reward reported", "reward=never", true, true, 4},
        {"failure to show", "primary:showfail vendor:nofill", true, true, 4},
        {"vendor network, watched", "primary:nofill", true, true, 5},
        {"vendor network, closed early", "primary:nofill", false, true, 4},
        {"callbacks beside the frames: close then reward", "reward=close-first,lag=0.3", true, false, 5},
        {"callbacks beside the frames: reward twice", "reward=twice", true, false, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto settings = AdWords(std::string(r.settings) + ",length=2");
        settings.lockstep = r.lockstep;
        GameHarness game(Content(), {.ads = settings});
        game.OpenClientList();
        GameManager& gm = game.gm();
        // Spends one of the five hearts, which gives the 4 that the rows count from and leaves
        // room for the video's heart.
        gm.UseHeart();
        // The load may finish outside the frames, so each round settles the callbacks and then
        // steps. The limit of 20 rounds makes a video that never becomes ready end in the
        // assertion below instead of an endless loop.
        for (int i = 0; i < 20 && !AdsManager::instance->rewardVideoReady(); ++i) {
            game.ads().Settle();
            game.Step();
        }
        ink::SceneObject& heartButton = gm.EconomyHeartLabel->transform().parent()->gameObject();
        game.TapUI(heartButton);
        ASSERT_TRUE(gm.confirmDialog->activeSelf()) << "no video offered";
        game.TapUI(*gm.confirmDialog->Find("YesButton"));
        EXPECT_FALSE(gm.confirmDialog->activeSelf());
        // A condition and not an assertion, since in the row where showing fails there is no ad to
        // close.
        if (game.ads().Showing()) {
            if (r.watch) game.Advance(2.1f);
            game.TapUI(*game.ads().CloseButton());
        }
        // Four rounds of 0.75 s make 3 s, longer than the largest lag of 2 s. A reward that comes
        // too late has therefore arrived, and been refused, before the hearts are read.
        for (int i = 0; i < 4; ++i) {
            game.Advance(0.75f);
            game.ads().Settle();
        }
        game.Step();
        EXPECT_EQ(game.store().GetInt("GameHearts"), r.hearts);
        EXPECT_EQ(gm.EconomyHeartLabel->text, r.hearts == 5 ? "5/5" : "4/5 +");
        // Holds for every row, including those with no reward or a failed show: a hand-off left
        // pending could be answered by a later video.
        EXPECT_FALSE(AdsManager::RewardPending());
        EXPECT_FALSE(game.ads().Showing());
    }
}

TEST(RewardedVideoHearts, OnlyTheLatestOfferIsAnsweredAndAnInterstitialEarnsNothing)
{
    {
        // Nothing is ready at first: the first hand-off waits, then a second offer replaces it.
        GameHarness game(
            Content(), {.ads = AdWords("vendor.rewarded:nofill primary.rewarded:delay=1 length=1 skip=0.2")});
        int first = 0, second = 0;
        AdsManager& ads = *AdsManager::instance;
        // Counts any call, completed or not, so the 0 expected below means the replaced callback
        // was not even told of a failure.
        ads.ShowRewardVideo([&](bool, int32_t) { ++first; });
        EXPECT_TRUE(AdsManager::RewardPending());
        game.Advance(1.1f);
        ASSERT_TRUE(ads.rewardVideoReady());
        // Adds only completed calls; the expected 1 also rules out being paid twice.
        ads.ShowRewardVideo([&](bool completed, int32_t) { second += completed; });
        game.Advance(1.1f);
        game.TapUI(*game.ads().CloseButton());
        game.Advance(1.5f);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }

    // A hand-off still pending when a vendor interstitial completes is not paid by it.
    int paid = 0;
    // No network has a rewarded video here, so the hand-off stays pending, and the vendor's
    // interstitial is the one left to show.
    GameHarness other(Content(), {.ads = AdWords("primary:nofill vendor.rewarded:nofill skip=0.2")});
    other.Advance(0.2f);
    // An uncompleted call would add 100 and a completed one 1, so a total of 0 proves that the
    // callback did not run at all.
    AdsManager::instance->ShowRewardVideo([&](bool completed, int32_t) { paid += completed ? 1 : 100; });
    AdsManager::instance->ShowInterstitial(false);
    other.Step();
    ASSERT_TRUE(other.ads().Showing());
    EXPECT_EQ(other.ads().Showing()->network, AdsManager::VENDORNETWORK);
    other.Advance(0.3f);
    other.TapUI(*other.ads().CloseButton());
    other.Advance(1.5f);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(AdsManager::RewardPending());
}

TEST(ExitDialogueAd, TheBackKeyOnTheTitleOpensTheDialogueAtOnceUnlessAnInterstitialIsReady)
{
    struct Row
    {
        const char* settings;
        bool waits;  // an interstitial is ready: notice, then the ad with the dialogue behind it
        bool adShown;
    };
    const Row rows[] = {
        {"skip=0.2", true, true},
        {"nofill", false, false},
        {"primary:showfail vendor:nofill", true, false},  // ready, but showing fails: nothing blocks
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.settings);
        GameHarness game(Content(), {.ads = AdWords(r.settings)});
        game.Advance(0.2f);
        ScreenManager& sm = game.sm();
        ASSERT_TRUE(sm.TitleScreen->activeInHierarchy());
        ink::Input::Of(game.rt()).PushBackKey();
        game.Step();
        // The current screen changes at once in every row; only the dialogue itself waits for the
        // notice.
        EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ExitScreen);
        EXPECT_EQ(sm.ExitGameDialog->activeSelf(), !r.waits);
        EXPECT_EQ(NoticeShowing(game, "Showing Ad"), r.waits);
        // Just past the second that the notice lasts. The dialogue must be open by now in every
        // row, also where the ad was ready but failed to show.
        game.Advance(1.05f);
        EXPECT_TRUE(sm.ExitGameDialog->activeSelf());
        EXPECT_FALSE(NoticeShowing(game, "Showing Ad"));
        EXPECT_EQ(game.ads().Showing().has_value(), r.adShown);
        if (r.adShown) {
            game.Advance(0.3f);
            game.TapUI(*game.ads().CloseButton());
            game.Step(2);
            EXPECT_FALSE(game.ads().Showing());
            EXPECT_TRUE(sm.ExitGameDialog->activeInHierarchy());
        }
    }
}

TEST(ListReturnAd, EveryThirdReturnToTheClientListOffersAnInterstitialAndTheCountersLastAcrossRestarts)
{
    // (No app-open ad: it would show on the even launches.)
    GameHarness game(Content(), {.ads = AdWords("skip=0.2 appopen:nofill")});
    ink::PreferenceStore& store = game.store();
    for (int visit = 1; visit <= 6; ++visit) {
        SCOPED_TRACE("return " + std::to_string(visit));
        game.Advance(0.2f);
        game.OpenClientList();
        const int before = store.GetInt("IntCount");
        // Before returns 1 to 6 the count reads 0, 1, 2, 0, 1, 2, so the offers fall on returns 3
        // and 6.
        EXPECT_EQ(before, (visit - 1) % 3);
        game.sm().OnClientListClick();
        game.Step(2);  // the reload happens at once, ad or not
        EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ClienteleScreen);
        EXPECT_EQ(store.GetInt("IntCount"), visit % 3);
        EXPECT_FALSE(game.ads().Showing());
        game.Advance(1.0f);
        EXPECT_EQ(game.ads().Showing().has_value(), visit % 3 == 0) << "the interstitial a second later";
        if (game.ads().Showing()) {
            game.Advance(0.3f);
            game.TapUI(*game.ads().CloseButton());
            game.Step(2);
        }
        // Closing and reopening the game keeps both counters.
        game.Restart();
        EXPECT_EQ(store.GetInt("IntCount"), visit % 3);
        // The harness's own start was launch 1 and each restart adds one, so after the first
        // return the count is 2.
        EXPECT_EQ(store.GetInt("LaunchCount"), visit + 1);
    }

    // With nothing ready the third return still starts the count again.
    GameHarness none(Content(), {.ads = AdWords("nofill")});
    // Makes the next return the third one without playing through the first two.
    none.store().SetInt("IntCount", 2);
    none.OpenClientList();
    none.sm().OnClientListClick();
    none.Advance(1.2f);
    EXPECT_EQ(none.store().GetInt("IntCount"), 0);
    EXPECT_FALSE(none.ads().Showing());
}

TEST(ListReturnAd, TheFreestyleListReopensAfterTheInterstitialOrAtOnceWithoutOne)
{
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "an interstitial ready" : "none ready");
        GameHarness game(Content(), {.ads = AdWords(ready ? "skip=0.2" : "nofill")});
        game.Advance(0.2f);
        game.store().SetInt("IntCount", 2);
        const int loads = game.scene().loadCount();
        game.sm().OnFSCategoryClick();
        game.Step(2);
        EXPECT_EQ(game.store().GetInt("IntCount"), 0);
        // Unlike the client list, which reloads at once in either case, this list holds its reload
        // back while a ready interstitial is waiting to show.
        EXPECT_EQ(game.scene().loadCount(), ready ? loads : loads + 1);
        game.Advance(1.0f);
        // Exactly one reload in both cases: the held-back one has happened by now, and the
        // immediate one was not repeated.
        EXPECT_EQ(game.scene().loadCount(), loads + 1);
        EXPECT_EQ(game.ads().Showing().has_value(), ready);
    }
}

TEST(ColouringBanner, ABannerRunsAlongTheBottomWhileTheClientIsColouredAndGoesWithTheList)
{
    GameHarness game(LoadSceneContent(inktest::ShippedPack()),
                     {.ads = AdWords("appopen:nofill"), .screen = {540, 960}});
    game.Advance(1.2f);
    EXPECT_TRUE(game.ads().VisibleBanners().empty()) << "a banner over the title";
    game.OpenClient(1);
    game.Step(2);
    // The list must hold the primary network alone, so a second banner from the vendor would fail
    // here too.
    EXPECT_EQ(game.ads().VisibleBanners(), std::vector<std::string>{AdsManager::PRIMARYNETWORK});

    // The same size as the harness's screen, so the pixel positions below are screen positions.
    ink::OffscreenTarget target(540, 960);
    target.context().DrawScene(game.rt());
    ASSERT_TRUE(target.SavePng(std::string(INK_TEST_BINARY_DIR) + "/colouring_banner.png"));
    // The strip is light grey on the bottom rows, edge to edge at 360 dp.
    for (int x : {20, 270, 520}) {
        // Row 950 of 960 lies inside the strip, and the columns are 20 pixels from either edge and
        // the middle one. A banner narrower than the screen would miss an outer sample.
        ink::Color c = target.Pixel(x, 950);
        EXPECT_GT(c.r, 0.9f) << x;
    }

    game.sm().OnClientListClick();
    game.Step(2);
    EXPECT_TRUE(game.ads().VisibleBanners().empty()) << "the banner stayed over the client list";
}
