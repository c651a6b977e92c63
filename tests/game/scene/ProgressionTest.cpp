// The level ladder, the unlock store of the freestyle designs, the unlock screen and the rate
// reminder's count, in the real game scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Scene/SceneContent.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/UnlocksManager.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/JobSupport.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;

namespace {

const SceneContent& Real()
{
    return LoadSceneContent(inktest::ShippedPack());
}

// The designs that are not starters, in the order level-ups unlock them.
const std::vector<std::string> kUnlockOrder = {
    "C1 T1", "C1 T3", "C3 T3", "C4 T2", "C4 T3", "C5 T1", "C5 T2",  "C7 T0",  "C7 T1",  "C7 T2",
    "C7 T3", "C8 T2", "C8 T3", "C9 T0", "C9 T2", "C9 T3", "C10 T0", "C10 T1", "C10 T2", "C10 T3",
};

std::vector<std::string> AllDesigns()
{
    std::vector<std::string> keys;
    for (int c = 1; c <= 10; ++c)
        for (int t = 0; t < 4; ++t) keys.push_back("C" + std::to_string(c) + " T" + std::to_string(t));
    return keys;
}

int UnlockedCount(ink::PreferenceStore& prefs)
{
    int n = 0;
    for (const auto& key : AllDesigns()) n += prefs.GetInt(key) == 1;
    return n;
}

SceneContent WithUnlocks(std::vector<int> unlocks)
{
    SceneContent c = Real();
    c.unlocksNumber = std::move(unlocks);
    return c;
}

}  // namespace

TEST(StarterDesigns, EveryStartStoresTheStartersThatAreMissing)
{
    GameHarness game(Real());
    auto& prefs = game.prefs();
    for (const char* key : UnlocksManager::kStarterTattoos) EXPECT_EQ(prefs.GetInt(key), 1) << key;
    EXPECT_EQ(UnlockedCount(prefs), 20);
    for (const auto& key : kUnlockOrder) EXPECT_FALSE(prefs.HasKey(key)) << key;

    // A store that lost one, or holds something else under one, has it back at the next start.
    prefs.DeleteKey("C2 T3");
    prefs.SetInt("C6 T1", 0);
    prefs.SetString("C1 T0", "1");
    game.Reload();
    EXPECT_EQ(prefs.GetInt("C2 T3"), 1);
    EXPECT_EQ(prefs.GetInt("C6 T1"), 1);
    EXPECT_EQ(prefs.GetInt("C1 T0"), 1);
}

TEST(UnlockStore, ADesignIsUnlockedWhenItsKeyHoldsOne)
{
    GameHarness game(Real());
    UnlocksManager& unlocks = *game.gm().UnlockManager;
    auto& prefs = game.prefs();
    struct Case
    {
        void (*store)(ink::PreferenceStore&);
        bool unlocked;
    } cases[] = {
        {[](ink::PreferenceStore& p) { p.SetInt("C7 T2", 1); }, true},
        {[](ink::PreferenceStore& p) { p.SetInt("C7 T2", 0); }, false},
        {[](ink::PreferenceStore& p) { p.SetInt("C7 T2", 2); }, false},
        {[](ink::PreferenceStore& p) { p.SetString("C7 T2", "1"); }, false},
        {[](ink::PreferenceStore& p) { p.SetFloat("C7 T2", 1); }, false},
        {[](ink::PreferenceStore& p) { p.DeleteKey("C7 T2"); }, false},
    };
    for (const Case& c : cases) {
        c.store(prefs);
        EXPECT_EQ(unlocks.IsUnlocked("C7 T2"), c.unlocked);
    }
    unlocks.UnlockTattoo("C7 T2");
    EXPECT_EQ(prefs.GetInt("C7 T2"), 1);
}

TEST(LevelUp, TheLadderRisesOnlyOnTheNewestLevelAndUnlocksInCategoryOrder)
{
    struct Case
    {
        int stored;  // 0: never stored
        int played;
        int storedAfter;
        std::vector<std::string> unlocked;
    } cases[] = {
        {0, 1, 2, {"C1 T1", "C1 T3"}},  // a missing level reads as the first
        {1, 1, 2, {"C1 T1", "C1 T3"}},
        {2, 2, 3, {"C1 T1"}},  // this player's first unlocks come now
        {5, 3, 5, {}},         // an older level replayed: nothing
        {19, 19, 20, {"C1 T1"}},
        {20, 20, 20, {}},  // the last level has nowhere to go
    };
    for (const Case& c : cases) {
        GameHarness game(Real());
        auto& prefs = game.prefs();
        if (c.stored) prefs.SetInt("CurrentLevel", c.stored);
        GameManager& gm = game.gm();
        gm.CurrentLevelUsed = c.played;
        prefs.SetInt("NewFSUnlocks", 0);
        gm.LevelUp();
        EXPECT_EQ(prefs.GetInt("CurrentLevel"), c.storedAfter) << c.stored << "/" << c.played;
        EXPECT_EQ(UnlockedCount(prefs), 20 + static_cast<int>(c.unlocked.size()))
            << c.stored << "/" << c.played;
        for (const auto& key : c.unlocked) EXPECT_EQ(prefs.GetInt(key), 1) << key;
        EXPECT_EQ(prefs.GetInt("NewFSUnlocks"), c.unlocked.empty() ? 0 : 1);
    }
}

TEST(LevelUp, UnlocksFollowTheStarterGapsThenStopWhenAllAreOpen)
{
    GameHarness game(WithUnlocks(std::vector<int>(20, 1)));
    GameManager& gm = game.gm();
    auto& prefs = game.prefs();
    for (int level = 1; level <= 19; ++level) {
        gm.CurrentLevelUsed = level;
        prefs.SetInt("CurrentLevel", level);
        gm.LevelUp();
        EXPECT_EQ(prefs.GetInt(kUnlockOrder.at(level - 1)), 1) << "level " << level;
        EXPECT_EQ(UnlockedCount(prefs), 20 + level);
    }
    // One design is left; a level-up that asks for three unlocks only that one.
    gm.UnlocksNumber.at(19) = 3;
    gm.CurrentLevelUsed = 20;
    prefs.SetInt("CurrentLevel", 20);
    EXPECT_EQ(gm.UnlockTattoos(19), (std::vector<std::string>{"C10 T3"}));
    // With all 40 open nothing is new, so the badge's flag stays down and no screen comes.
    prefs.SetInt("NewFSUnlocks", 0);
    EXPECT_TRUE(gm.UnlockTattoos(0).empty());
    EXPECT_EQ(prefs.GetInt("NewFSUnlocks"), 0);
}

TEST(LevelUp, RateReminderCountsEveryThreeStarFinish)
{
    struct Case
    {
        const char* remind;
        int count;
        const char* remindAfter;
        int countAfter;
    } cases[] = {
        {"", 0, "", 1},           {"", 3, "", 4},
        {"", 4, "ShowRate", 4},   {"Later", 2, "Later", 3},
        {"", 9, "ShowRate", 9},    // a count stored past the prompt still makes it due
        {"Rated", 4, "Rated", 4},  // rated already: never asked again
        {"Never", 2, "Never", 2}, {"Complete", 4, "Complete", 4},
    };
    for (const Case& c : cases) {
        GameHarness game(Real());
        auto& prefs = game.prefs();
        prefs.SetString("RemindRate", c.remind);
        prefs.SetInt("RemindRateCount", c.count);
        prefs.SetInt("CurrentLevel", 6);
        game.gm().CurrentLevelUsed = 2;  // an older level: the ladder stays, the count does not
        game.gm().LevelUp();
        EXPECT_EQ(prefs.GetString("RemindRate"), c.remindAfter) << c.remind << " " << c.count;
        EXPECT_EQ(prefs.GetInt("RemindRateCount"), c.countAfter) << c.remind << " " << c.count;
        EXPECT_EQ(prefs.GetInt("CurrentLevel"), 6);
    }
}

TEST(UnlockScreen, ComesThreeSecondsAfterTheUnlocksWhichAreStoredAtOnce)
{
    GameHarness game(WithUnlocks({3, 1}));
    GameManager& gm = game.gm();
    auto& prefs = game.prefs();
    gm.CurrentLevelUsed = 1;
    gm.LevelUp();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prefs.GetInt(kUnlockOrder[i]), 1);
    EXPECT_EQ(prefs.GetInt("NewFSUnlocks"), 1);
    game.Advance(2.9f);
    EXPECT_FALSE(gm.UnlocksScreen->activeSelf());
    game.Advance(0.2f);
    ASSERT_TRUE(gm.UnlocksScreen->activeSelf());

    ScreenManager& sm = game.sm();
    const ink::Transform& screen = gm.UnlocksScreen->transform();
    EXPECT_GT(screen.localPosition().x, GameManager::kUnlockScreenRestX + 100);  // sliding in
    game.Advance(0.75f);
    EXPECT_NEAR(screen.localPosition().x, GameManager::kUnlockScreenRestX, 0.5f);
    game.Advance(0.5f);
    EXPECT_EQ(gm.UnlockedText->text, "UNLOCKED");
    game.Advance(1.05f);
    EXPECT_EQ(gm.UnlockedCount->text, "Tattoos  x3");
    EXPECT_TRUE(gm.UnlockedTattooLoc->activeSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(sm.TattooUnlockHolder.at(i)->gameObject().activeSelf());
        EXPECT_EQ(sm.TattooUnlockHolder[i]->document, Real().designs.at(kUnlockOrder[i]));
    }
    // The designs come one after another: two slides for three designs.
    game.Advance(3.2f);
    auto x = [&](int i) { return sm.TattooUnlockHolder[i]->transform().localPosition().x; };
    EXPECT_NEAR(x(0), -250, 0.5f);
    EXPECT_NEAR(x(1), -250, 0.5f);
    EXPECT_NEAR(x(2), 0, 0.5f);
    // Closed with its button.
    game.TapUI(*gm.UnlocksScreen->Find("CloseButton"));
    EXPECT_FALSE(gm.UnlocksScreen->activeSelf());
}

TEST(UnlockScreen, LeavingTheEndDialogueAtOnceLosesNoUnlockAndTheNextSceneShowsThem)
{
    GameHarness game(Real());
    game.OpenClient(1);
    ColourForStars(game, 3);
    FinishJob(game);
    game.Advance(1.0f);
    game.TapUI(*game.sm().EndGameScreen->Find("ClientListButton"));  // not up yet: the back key
    game.BackKey();
    game.Step(2);  // the scene reloads on the client list
    ASSERT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ClienteleScreen);
    EXPECT_EQ(game.prefs().GetInt("C1 T1"), 1);
    EXPECT_EQ(game.prefs().GetInt("C1 T3"), 1);
    EXPECT_EQ(game.prefs().GetInt("CurrentLevel"), 2);
    game.Advance(2.1f);
    GameManager& gm = game.gm();
    ASSERT_TRUE(gm.UnlocksScreen->activeSelf());
    game.Advance(2.5f);
    EXPECT_EQ(gm.UnlockedCount->text, "Tattoos  x2");
    EXPECT_EQ(game.sm().TattooUnlockHolder[1]->document, Real().designs.at("C1 T3"));
}

TEST(UnlockScreen, NoUnlocksNoScreen)
{
    for (std::vector<int> unlocks : {std::vector<int>{0}, {-2}, {}}) {
        GameHarness game(WithUnlocks(unlocks));
        game.gm().CurrentLevelUsed = 1;
        game.gm().LevelUp();
        game.Advance(3.5f);
        EXPECT_EQ(game.prefs().GetInt("CurrentLevel"), 2);
        EXPECT_FALSE(game.gm().UnlocksScreen->activeSelf());
        EXPECT_EQ(UnlockedCount(game.prefs()), 20);
        EXPECT_FALSE(game.prefs().HasKey("NewFSUnlocks"));
    }
}

TEST(UnlockScreen, MoreUnlocksThanSlotsAreAllStoredAndTheScreenShowsWhatItCan)
{
    GameHarness game(Real());  // the real content has two slots
    GameManager& gm = game.gm();
    ASSERT_EQ(game.sm().TattooUnlockHolder.size(), 2u);
    gm.UnlocksNumber.at(0) = 6;
    gm.CurrentLevelUsed = 1;
    gm.LevelUp();
    EXPECT_EQ(UnlockedCount(game.prefs()), 26);
    game.Advance(3.0f + 2.0f);
    EXPECT_EQ(gm.UnlockedCount->text, "Tattoos  x6");
    game.Advance(8.0f);  // the slides without a picture are skipped
    EXPECT_NEAR(game.sm().TattooUnlockHolder[1]->transform().localPosition().x, 0, 0.5f);
    EXPECT_TRUE(gm.UnlocksScreen->activeSelf());
}

// Stored values out of the ladder's range give a ladder a player can use.
TEST(StoredProgress, OutOfRangeValuesGiveASaneLadder)
{
    struct Case
    {
        const char* what;
        void (*seed)(ink::PreferenceStore&);
        int openClients;
        int newestAfterThreeStars;
    } cases[] = {
        {"nothing stored", [](ink::PreferenceStore&) {}, 1, 2},
        {"level 0", [](ink::PreferenceStore& p) { p.SetInt("CurrentLevel", 0); }, 1, 2},
        {"negative level", [](ink::PreferenceStore& p) { p.SetInt("CurrentLevel", -7); }, 1, 2},
        {"level 21", [](ink::PreferenceStore& p) { p.SetInt("CurrentLevel", 21); }, 20, 20},
        {"level far above", [](ink::PreferenceStore& p) { p.SetInt("CurrentLevel", 1 << 30); }, 20, 20},
        {"level as text", [](ink::PreferenceStore& p) { p.SetString("CurrentLevel", "12"); }, 1, 2},
        {"unlock flags past a category's designs",
         [](ink::PreferenceStore& p) {
             p.SetInt("C1 T4", 1);
             p.SetInt("C1 T9", 1);
             p.SetInt("C11 T0", 1);
         },
         1, 2},
        {"stars above the ladder's total",
         [](ink::PreferenceStore& p) {
             p.SetInt("TotalStars", 999);
             p.SetInt("Level0Stars", 9);
         },
         1, 2},
    };
    for (const Case& c : cases) {
        GameHarness game(Real());
        c.seed(game.prefs());
        game.OpenClientList();
        GameManager& gm = game.gm();
        int open = 0;
        for (int page = 0; page < 4; ++page) {
            gm.LoadClients(page);
            for (auto& tile : gm.ClientTemplates) open += tile->TileButton->interactable;
        }
        EXPECT_EQ(open, c.openClients) << c.what;
        gm.LoadClients(0);
        // The newest open client played to three stars moves the ladder on (or not, at the top).
        game.OpenClient(c.openClients);
        ColourForStars(game, 3);
        FinishJob(game);
        EXPECT_EQ(game.prefs().GetInt("CurrentLevel"), c.newestAfterThreeStars) << c.what;
        game.Advance(5.5f);
        // Two designs unlocked (level 1's share), never one past a category's four.
        if (c.newestAfterThreeStars == 2) {
            EXPECT_EQ(UnlockedCount(game.prefs()), 22) << c.what;
            EXPECT_EQ(game.gm().UnlockedCount->text, "Tattoos  x2") << c.what;
        }
    }
}

TEST(NewUnlocksBadge, TheTitleShowsItAfterALevelUpThatUnlockedDesigns)
{
    struct Case
    {
        std::vector<int> unlocks;
        bool badge;
    } cases[] = {{{2}, true}, {{0}, false}};
    for (const Case& c : cases) {
        GameHarness game(WithUnlocks(c.unlocks));
        EXPECT_FALSE(game.sm().FSNewUnlocksIndicator->activeSelf());
        game.gm().CurrentLevelUsed = 1;
        game.gm().LevelUp();
        game.Reload();  // the way back to the title is a new scene start
        EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::TitleScreen);
        EXPECT_EQ(game.sm().FSNewUnlocksIndicator->activeSelf(), c.badge);
    }
}
