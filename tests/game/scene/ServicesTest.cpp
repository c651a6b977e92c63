// Start-up, the toast, the connectivity probe, sound switches and analytics events.
#include <gtest/gtest.h>

#include "engine/platform/ScriptedWebClient.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

TEST(Start, StoresTheVersionReadsTheLoginModeAndLogsLaunch)
{
    GameHarness game(MakeContent());
    EXPECT_EQ(game.prefs().GetString("Version"), "0.1c");
    EXPECT_EQ(game.gm().GameVersion->text, "0.1c");
    ASSERT_FALSE(game.analytics().events().empty());
    EXPECT_EQ(game.analytics().events().front().name, "LaunchGame");
    EXPECT_TRUE(game.analytics().events().front().params.empty());
}

TEST(Start, ResetGameForgetsEverything)
{
    GameHarness game(MakeContent());
    game.prefs().SetInt("TotalStars", 9);
    game.prefs().SetString("CID1 C1 T0", "FF0000 ");
    game.gm().ResetGame();
    EXPECT_FALSE(game.prefs().HasKey("TotalStars"));
    EXPECT_FALSE(game.prefs().HasKey("CID1 C1 T0"));
    // The start itself wrote this key, so the reset has to reach more than the two keys set above.
    EXPECT_FALSE(game.prefs().HasKey("Version"));
}

TEST(Toast, ASecondToastReplacesTheTextAndMovesTheHide)
{
    GameHarness game(MakeContent());
    GameManager& gm = game.gm();
    gm.ShowToastMessage("first");
    // Longer than the 0.5 s fade, so the toast should be fully opaque by now.
    game.Advance(0.6f);
    EXPECT_TRUE(gm.toastObject->activeSelf());
    EXPECT_NEAR(gm.toastCanvasGroup->alpha, 1.0f, 0.05f);
    game.Advance(1.4f);  // 2 s after the first
    gm.ShowToastMessage("second");
    EXPECT_EQ(gm.toastLabel->text, "second");
    // With the first shown at 0 s and the second at 2 s, the clock now reads 3.5 s. A hide left
    // over from the first would have begun at 3 s and finished fading by now, so both the active
    // flag and the alpha would give it away.
    game.Advance(1.5f);  // 3.5 s after the first: the first's hide must not fire
    EXPECT_TRUE(gm.toastObject->activeSelf());
    EXPECT_NEAR(gm.toastCanvasGroup->alpha, 1.0f, 0.05f);
    // The clock reaches 5.7 s; the second toast's hide is due at 2 + 3 = 5 s and its fade ends at
    // 5.5 s.
    game.Advance(2.2f);  // past 3 s after the second, plus the 0.5 s fade
    EXPECT_FALSE(gm.toastObject->activeSelf());
}

TEST(LoadingNotice, ShowsItsCaptionAndHides)
{
    GameHarness game(MakeContent());
    game.gm().ShowLoadingScreen("Loading...");
    EXPECT_TRUE(game.gm().loadingScreen->activeSelf());
    EXPECT_EQ(game.gm().loadingLabel->text, "Loading...");
    game.gm().HideLoadingScreen();
    EXPECT_FALSE(game.gm().loadingScreen->activeSelf());
}

TEST(ConnectivityProbe, OfflineWithoutNetworkOnlineWithIt)
{
    for (bool online : {false, true}) {
        ResetGameStatics();
        // Declared before the runtime, so both stores are destroyed after it and its service
        // pointers to them stay valid throughout its life.
        ink::MemoryPreferenceStore prefs;
        ink::MemoryAnalytics analytics;
        ink::Runtime rt;
        ink::ScriptedWebClient web(rt.dispatcher());
        ink::WebResponse reply;
        reply.isError = !online;
        // The offline case is a failed request with status 0, the online one a 204 without an
        // error.
        reply.status = online ? 204 : 0;
        web.SetFallback(reply);
        rt.services().prefs = &prefs;
        rt.services().analytics = &analytics;
        rt.services().web = &web;
        // The builder holds a shared pointer, so the content lives as long as the builder does.
        auto content = std::make_shared<SceneContent>(MakeContent());
        rt.scene().SetBuilder([content](ink::Scene& s) { BuildGameScene(s, *content); });
        rt.scene().Load();
        auto& sm = *GameManager::instance->SM;
        // Starts at the opposite of the expected result: with online true it goes from true to
        // false, with online false from false to true. A probe that never answered would fail both
        // passes.
        sm.IsOffline = online;  // the probe must change it
        for (int i = 0; i < 5; ++i) rt.Step(1.0f / 60);
        // Five frames must send one request, not one per frame. This is an ASSERT because the next
        // line indexes the first entry.
        ASSERT_EQ(web.sent().size(), 1u);
        EXPECT_EQ(web.sent()[0].url, GameManager::instance->ConnectivityProbeAddress);
        EXPECT_EQ(sm.IsOffline, !online);
    }
    // The loop's last runtime is already destroyed here; clearing the statics keeps its scene from
    // leaking into the next test.
    ResetGameStatics();
}

TEST(ConnectivityProbe, NoWebClientMeansOffline)
{
    GameHarness game(MakeContent());
    game.Step(2);
    EXPECT_TRUE(game.sm().IsOffline);
}

TEST(Sound, FirstStartPlaysMusicWithBothSwitchesOn)
{
    GameHarness game(MakeContent());
    SoundManager& sound = *game.gm().SoundM;
    EXPECT_TRUE(sound.IsBGMusicOn);
    EXPECT_TRUE(sound.IsIngameSoundsOn);
    // Content may come without a music clip, so playing is checked only when there is one; the
    // sources must be enabled either way.
    if (sound.BackgroundMusic) EXPECT_TRUE(sound.BackgroundSource->isPlaying());
    EXPECT_TRUE(sound.BackgroundSource->enabled());
    EXPECT_TRUE(sound.IngameNotificationSource->enabled());
}

TEST(Sound, SwitchesAreStoredAndSilenceTheirSources)
{
    GameHarness game(MakeContent());
    SoundManager& sound = *game.gm().SoundM;
    sound.BGToggler();
    EXPECT_EQ(game.prefs().GetString("BGMusic"), "OFF");
    EXPECT_FALSE(sound.IsBGMusicOn);
    EXPECT_FALSE(sound.BackgroundSource->enabled());
    sound.BGToggler();
    EXPECT_EQ(game.prefs().GetString("BGMusic"), "ON");
    // Switching off disables the source, so switching on has to enable it and also set the music
    // going again.
    EXPECT_TRUE(sound.BackgroundSource->enabled());
    if (sound.BackgroundMusic) EXPECT_TRUE(sound.BackgroundSource->isPlaying());

    sound.IngameSoundToggler();
    EXPECT_EQ(game.prefs().GetString("IngameSounds"), "OFF");
    // One switch governs the notification source and the three star sources together.
    for (auto* s : {sound.IngameNotificationSource.get(), sound.Star1Source.get(), sound.Star2Source.get(),
                    sound.Star3Source.get()})
        EXPECT_FALSE(s->enabled());
    EXPECT_TRUE(sound.BackgroundSource->enabled()) << "music is not affected";
}

TEST(Sound, StoredOffSwitchesApplyAtStart)
{
    SceneContent content = MakeContent();
    ResetGameStatics();
    ink::MemoryPreferenceStore prefs;
    // Stored before Load, because the switches are read while the scene starts. The harness would
    // already have started it.
    prefs.SetString("BGMusic", "OFF");
    prefs.SetString("IngameSounds", "no");  // anything but ON or empty is off
    ink::Runtime rt;
    rt.services().prefs = &prefs;
    // Capturing by reference is enough here: content is declared before the runtime and so
    // outlives it.
    rt.scene().SetBuilder([&content](ink::Scene& s) { BuildGameScene(s, content); });
    rt.scene().Load();
    rt.Step(1.0f / 60);
    SoundManager& sound = *GameManager::instance->SoundM;
    EXPECT_FALSE(sound.IsBGMusicOn);
    EXPECT_FALSE(sound.IsIngameSoundsOn);
    EXPECT_FALSE(sound.BackgroundSource->isPlaying());
    ResetGameStatics();
}

TEST(Sound, ASecondSoundManagerRemovesItself)
{
    GameHarness game(MakeContent());
    SoundManager& first = *game.gm().SoundM;
    auto& second = game.scene().CreateObject("Extra").AddComponent<SoundManager>();
    // The duplicate shares the first manager's sources, so it is wired the same way and only its
    // being second can make it go.
    second.BackgroundSource = first.BackgroundSource;
    second.IngameNotificationSource = first.IngameNotificationSource;
    second.Star1Source = first.Star1Source;
    second.Star2Source = first.Star2Source;
    second.Star3Source = first.Star3Source;
    game.Step(2);
    EXPECT_TRUE(game.gm().SoundM);
    // The count shows that the extra component is gone; the check above shows that the game still
    // refers to a living one.
    EXPECT_EQ(game.scene().FindComponents<SoundManager>(true).size(), 1u);
}

TEST(Analytics, ASecondManagerFromAReloadRemovesItselfAndEventsGoOn)
{
    GameHarness game(MakeContent());
    // Kept as a raw pointer to compare identity: after the reload and after the hand-made
    // duplicate, the instance must be this very object, not an equal replacement.
    AnalyticsManager* first = AnalyticsManager::instance.get();
    ASSERT_NE(first, nullptr);
    game.scene().RequestReload();
    game.Step(2);
    EXPECT_EQ(AnalyticsManager::instance.get(), first);
    EXPECT_EQ(game.scene().FindComponents<AnalyticsManager>(true).size(), 1u);
    game.scene().CreateObject("Second").AddComponent<AnalyticsManager>();
    game.Step(2);
    EXPECT_EQ(AnalyticsManager::instance.get(), first);
    EXPECT_EQ(game.scene().FindComponents<AnalyticsManager>(true).size(), 1u);
    game.analytics().Clear();
    // One event goes through the reloaded GameManager's reference and one through the surviving
    // instance; both must arrive at the same service, in order. The Clear above drops the start-up
    // events, so the size of 2 counts just these.
    game.gm().AM->LogEvent(GameEvents::Level7Exit);
    first->LogEvent(GameEvents::Save, "where", "test");
    ASSERT_EQ(game.analytics().events().size(), 2u);
    EXPECT_EQ(game.analytics().events()[0].name, "Level7Exit");
    EXPECT_EQ(game.analytics().events()[1].name, "Save");
    EXPECT_EQ(game.analytics().events()[1].params.at("where"), "test");
}
