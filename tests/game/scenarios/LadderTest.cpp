// The whole ladder: the twenty clients, each played to three stars through the real screens and
// opened by the one before it with NEXT, checked after every client: the level, the stars, every
// unlock key, the unlock screen and the freestyle categories the total opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ads/AdSettings.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/UnlocksManager.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/JobSupport.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

// The designs that are not starters, in the order the level-ups unlock them.
const std::vector<std::string> kUnlockOrder = {
    "C1 T1", "C1 T3", "C3 T3", "C4 T2", "C4 T3", "C5 T1", "C5 T2",  "C7 T0",  "C7 T1",  "C7 T2",
    "C7 T3", "C8 T2", "C8 T3", "C9 T0", "C9 T2", "C9 T3", "C10 T0", "C10 T1", "C10 T2", "C10 T3",
};

// Freestyle categories open after each client at three stars each: StarsToUnlock is
// 0 3 6 10 15 21 28 36 45 54, so the total of 3 x level opens these many.
int OpenCategoriesAfter(int level)
{
    const int opened[21] = {1, 2, 3, 3, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10};
    return opened[level];
}

std::set<std::string> Unlocked(ink::PreferenceStore& prefs)
{
    std::set<std::string> keys;
    for (int c = 1; c <= 10; ++c)
        for (int t = 0; t < 4; ++t) {
            const std::string key = "C" + std::to_string(c) + " T" + std::to_string(t);
            if (prefs.GetInt(key) == 1) keys.insert(key);
        }
    return keys;
}

// Lets game time pass in a few long frames (the routines that wait between steps just wait).
void Wait(GameHarness& game, float seconds)
{
    for (float left = seconds; left > 0; left -= 0.5f) game.rt().Step(std::min(left, 0.5f));
}

}  // namespace

TEST(Ladder, AllTwentyClientsToThreeStars)
{
    const SceneContent& content = LoadSceneContent(inktest::ShippedPack());
    ASSERT_EQ(content.levels.size(), 20u);
    // No ads: every third return to the list would offer an interstitial over the next client.
    GameHarness::Run run;
    ASSERT_EQ(ink::ads::ApplyAdSettings("nofill", run.ads), "");
    GameHarness game(content, run);
    auto& prefs = game.prefs();
    std::set<std::string> expected(UnlocksManager::kStarterTattoos.begin(),
                                   UnlocksManager::kStarterTattoos.end());
    ASSERT_EQ(Unlocked(prefs), expected);
    ASSERT_EQ(OpenCategoriesAfter(0), 1);

    std::size_t nextUnlock = 0;
    game.OpenClientList();
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("client " + std::to_string(level));
        prefs.SetInt("GameHearts", 5);  // a heart for every start
        if (level == 1) game.ChooseClient(1);
        ASSERT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
        ASSERT_EQ(game.sm().NameText->text, content.levels.at(level - 1).Name);
        game.TapUI(*game.sm().OkButton);  // the design request
        game.TapUI(*game.sm().DoneButton);
        game.Step(3);
        game.TapUI(*game.sm().OkButton);  // the colour request
        ASSERT_TRUE(ColourForStars(game, 3));
        FinishJob(game);
        ASSERT_EQ(ScreenManager::CurrentScreen, ID::EndGameScreen);

        // The ladder and the stars.
        EXPECT_EQ(prefs.GetInt("CurrentLevel"), std::min(level + 1, 20));
        EXPECT_EQ(prefs.GetInt("Level" + std::to_string(level - 1) + "Stars"), 3);
        EXPECT_EQ(prefs.GetInt("TotalStars"), 3 * level);
        // The unlocks, stored at once, in order; none after the last client.
        const int unlocks = level < 20 ? content.unlocksNumber.at(level - 1) : 0;
        std::vector<std::string> fresh;
        for (int k = 0; k < unlocks && nextUnlock < kUnlockOrder.size(); ++k)
            fresh.push_back(kUnlockOrder[nextUnlock++]);
        expected.insert(fresh.begin(), fresh.end());
        EXPECT_EQ(Unlocked(prefs), expected);
        // The freestyle categories the total opens.
        int open = 0;
        for (int n = 0; n < 10; ++n)
            open += UnlocksManager::IsCategoryOpen(n, prefs.GetInt("TotalStars"), game.sm().StarsToUnlock);
        EXPECT_EQ(open, OpenCategoriesAfter(level));

        // The unlock screen shows what was unlocked, 3 s after finish.
        Wait(game, 3.2f);
        GameManager& gm = game.gm();
        EXPECT_EQ(gm.UnlocksScreen->activeSelf(), !fresh.empty());
        for (std::size_t k = 0; k < fresh.size(); ++k)
            EXPECT_EQ(game.sm().TattooUnlockHolder.at(k)->document, content.designs.at(fresh[k]));
        if (gm.UnlocksScreen->activeSelf()) gm.CloseUnlockScreen();

        // NEXT opens the next client; after the last there is none.
        auto* next = game.sm().NextTattooButton->GetComponent<ink::Button>();
        EXPECT_EQ(next->interactable, level < 20);
        if (level < 20) {
            prefs.SetInt("GameHearts", 5);
            game.sm().OnNextClick();
            game.Step(2);
        }
    }
    EXPECT_EQ(Unlocked(prefs).size(), 40u);
    EXPECT_EQ(prefs.GetInt("TotalStars"), 60);
    EXPECT_EQ(prefs.GetInt("CurrentLevel"), 20);
}
