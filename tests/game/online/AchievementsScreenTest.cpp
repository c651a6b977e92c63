// The game-services buttons as the player sees them: their face says whether the game services are
// signed in, and a press opens the platform's achievements screen with the game's own names for the
// achievements, over the title, until it is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/AchievementsOverlay.h"
#include "engine/render/VectorImage.h"
#include "engine/svg/Svg.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "tests/game/online/OnlineSupport.h"
#include "tests/game/support/Screens.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

// The test content with the two faces of the game-services buttons.
SceneContent ContentWithFaces()
{
    SceneContent content = OnlineContent("https://game.test");
    const SceneContent& shipped = LoadSceneContent(inktest::ShippedPack());
    for (const char* stem : {"games-achievements", "games-sign-in"})
        content.icons[stem] = shipped.icons.at(stem);
    return content;
}

}  // namespace

TEST(GameServicesFace, TheButtonsShowTheAchievementsOnlyWhileSignedIn)
{
    const SceneContent content = ContentWithFaces();
    for (bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        OnlineServices online;
        online.returningGuest = true;
        GameHarness game(content, online.Setup());
        ScreenManager& sm = game.sm();
        ASSERT_TRUE(sm.AchIcon && sm.GPGLoginIcon);
        ASSERT_NE(sm.AchIcon, sm.GPGLoginIcon);
        if (!signedIn) online.games->SignOut();
        sm.RefreshGameServicesIcons();
        const auto& face = signedIn ? sm.AchIcon : sm.GPGLoginIcon;
        EXPECT_EQ(sm.GPGICon1->document, face);
        EXPECT_EQ(sm.GPGICon2->document, face);
        // Drawn on the title, where the player presses it.
        EXPECT_TRUE(sm.GPGICon1->gameObject().activeInHierarchy());
    }
}

TEST(GameServicesFace, SigningInFromTheButtonTurnsItsFace)
{
    OnlineServices online;
    online.returningGuest = true;
    GameHarness game(ContentWithFaces(), online.Setup());
    ScreenManager& sm = game.sm();
    online.games->SignOut();
    sm.RefreshGameServicesIcons();
    ASSERT_EQ(sm.GPGICon1->document, sm.GPGLoginIcon);
    game.Step(3);
    sm.IsOffline = false;
    game.TapUI(*sm.TitleScreen->Find("AchievementsButton"));
    game.Step(2);  // the sign-in answers on a later frame
    EXPECT_TRUE(online.games->IsSignedIn());
    EXPECT_EQ(sm.GPGICon1->document, sm.AchIcon);
}

TEST(GameServicesFace, TheLogSaysTheSignInOnlyWhenItChanges)
{
    ink::LogCapture log;
    const auto said = [&log] {
        std::vector<std::string> outcomes;
        for (const std::string& line : log.Lines())
            if (line == "Authenticated" || line == "Failed") outcomes.push_back(line);
        return outcomes;
    };
    using Lines = std::vector<std::string>;
    OnlineServices online;
    online.returningGuest = true;
    GameHarness game(ContentWithFaces(), online.Setup());
    ASSERT_EQ(said(), Lines{"Authenticated"});

    // Scene starts and the settings menu look again at the same outcome.
    game.Reload();
    game.Reload();
    game.sm().OpenSettingsMenu();
    game.sm().CloseSettingsMenu();
    EXPECT_EQ(said(), Lines{"Authenticated"});

    online.games->SignOut();
    game.Reload();
    game.Reload();
    EXPECT_EQ(said(), (Lines{"Authenticated", "Failed"}));
    online.games->SignIn([](bool) {});
    game.Step(2);
    game.sm().RefreshGameServicesIcons();
    EXPECT_EQ(said(), (Lines{"Authenticated", "Failed", "Authenticated"}));

    // A new run says it again.
    log.Clear();
    game.Restart();
    EXPECT_EQ(said(), Lines{"Authenticated"});
}

TEST(AchievementsScreen, TheTrophyOpensItWithTheGamesNamesAndItClosesBackToTheTitle)
{
    OnlineServices online;
    online.returningGuest = true;
    GameHarness game(ContentWithFaces(), online.Setup());
    ScreenManager& sm = game.sm();
    game.Step(3);
    sm.IsOffline = false;
    online.games->UnlockAchievement(GPGSIds::achievement_first_tattoo);

    game.TapUI(*sm.TitleScreen->Find("AchievementsButton"));
    game.Step();
    ink::AchievementsOverlay* up = ink::AchievementsOverlay::Showing(game.scene());
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->countLabel->text, "1 of 19 unlocked");
    std::vector<std::string> names;
    for (auto& label : up->rowNames) names.push_back(label->text);
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names.front(), "First Tattoo");  // the one unlocked comes first
    EXPECT_EQ(names[1], "First Happy Customer");
    EXPECT_EQ(names.back(), "Mandala Tattoo Expert");
    for (const std::string& name : names) EXPECT_EQ(name.find("Cgk"), std::string::npos) << name;

    // Presses meant for the title under it reach nothing.
    game.TapUI(*sm.TitleScreen->Find("SettingsButton"));
    EXPECT_FALSE(Shown(sm.SettingsMenu));
    game.TapUI(*up->closeButton);
    game.Step();
    EXPECT_EQ(ink::AchievementsOverlay::Showing(game.scene()), nullptr);

    // The back key closes it and never reaches the title (whose back key opens the exit dialogue).
    game.TapUI(*sm.TitleScreen->Find("AchievementsButton"));
    game.Step();
    ASSERT_NE(ink::AchievementsOverlay::Showing(game.scene()), nullptr);
    game.BackKey();
    game.Step();
    EXPECT_EQ(ink::AchievementsOverlay::Showing(game.scene()), nullptr);
    EXPECT_FALSE(Shown(sm.ExitGameDialog));
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
}

TEST(AchievementNames, EveryAchievementOnceWithAName)
{
    const std::vector<ink::AchievementInfo> table = AchievementNames();
    EXPECT_EQ(table.size(), 19u);
    std::set<std::string> ids, names;
    for (const ink::AchievementInfo& a : table) {
        EXPECT_TRUE(ids.insert(a.id).second) << a.id;
        EXPECT_TRUE(names.insert(a.name).second) << a.name;
        EXPECT_FALSE(a.name.empty()) << a.id;
    }
    for (const char* used :
         {GPGSIds::achievement_first_tattoo, GPGSIds::achievement_mind_reader,
          GPGSIds::achievement_first_happy_customer, GPGSIds::achievement_happy_5th_customer,
          GPGSIds::achievement_all_star_tattoo_artist})
        EXPECT_TRUE(ids.count(used)) << used;
}
