// The app going to the background and back as a phone does it: a colouring the player could save
// is saved under SAVE's keys without its notice or event, a colouring screen comes back paused,
// and the hearts catch up on the hours away.
#include <gtest/gtest.h>

#include "game/Scripts/ColorForms.h"
#include "game/Scripts/ColorLists.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

int TenParts(int, int)
{
    return 10;
}

void ColourOrange(GameManager& gm, std::initializer_list<int> parts)
{
    for (int i : parts) {
        GameManager::CurrColor = ToColor(HexToColor32("FF6B1A"));
        GameManager::CurrMajorShade = MajorShades::Orange;
        GameManager::CurrColorSyntax = "Orange-5";
        gm.CurrentTattooPartColorHandler[i]->IfLegalColor(true);
    }
}

}  // namespace

TEST(AppLifecycle, AColouringIsSavedAsSaveSavesItAndComesBackPaused)
{
    // The same colouring saved by the button in one run and by going away in another: the same
    // stored keys and values.
    auto colouredRun = [](bool pressSave) {
        auto game = std::make_unique<GameHarness>(MakeContent(TenParts));
        game->OpenClient(1);
        GameManager& gm = game->gm();
        ColourOrange(gm, {0, 3, 4});
        gm.CurrentTattoo->SetLocalPosition({0.5f, -0.25f, 1});
        if (pressSave) {
            gm.OnSave();
        } else {
            game->rt().lifecycle().EnterBackground();
        }
        return game;
    };
    auto pressed = colouredRun(true);
    auto away = colouredRun(false);
    const std::string S = away->gm().ReturnResetTattooString();
    for (const char* suffix : {"", "MJ", "POSX", "POSY", "ROTZ", "SL"}) {
        SCOPED_TRACE(suffix);
        ASSERT_TRUE(away->prefs().HasKey(S + suffix));
        EXPECT_EQ(away->prefs().Read(S + suffix), pressed->prefs().Read(S + suffix));
    }
    EXPECT_EQ(SplitAtSpaces(away->prefs().GetString(S))[3], "FF6B1A");
    // Nobody pressed anything: no event, no notice.
    EXPECT_EQ(away->analytics().SentCount("Save"), 0);
    EXPECT_EQ(pressed->analytics().SentCount("Save"), 1);
    EXPECT_FALSE(away->sm().SaveNotification->activeSelf());
    // The player comes back to the pause dialogue.
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::PauseScreen);
    EXPECT_TRUE(away->sm().PauseGameDialog->activeSelf());
    away->rt().lifecycle().EnterForeground();
    away->Step(5);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::PauseScreen);
}

TEST(AppLifecycle, AwayFromAScreenWithoutSaveNothingIsStoredOrPaused)
{
    GameHarness game(MakeContent(TenParts));
    game.OpenPlacement(1);  // the design lies on the body part, not yet placed
    const std::string S = game.gm().ReturnResetTattooString();
    game.rt().lifecycle().EnterBackground();
    EXPECT_FALSE(game.prefs().HasKey(S));
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
    game.rt().lifecycle().EnterForeground();

    GameHarness title(MakeContent(TenParts));
    title.rt().lifecycle().EnterBackground();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
}

TEST(AppLifecycle, TheHoursAwayAreGrantedOnTheWayBack)
{
    GameHarness game(MakeContent());
    game.prefs().SetInt("GameHearts", 1);
    game.prefs().SetString("LastRefillTime", GameHarness::StartTime().ToBinaryText());
    game.Restart();
    game.rt().lifecycle().EnterBackground();
    game.clock().AdvanceSeconds(2 * 3600 + 600);  // no frame runs meanwhile
    game.rt().lifecycle().EnterForeground();
    // Granted at once, from the stored mark, before any frame; the part hour carries over.
    EXPECT_EQ(game.prefs().GetInt("GameHearts", 5), 3);
    EXPECT_EQ(game.gm().EconomyHeartLabel->text.substr(0, 1), "3");
    EXPECT_EQ(ink::DateTime::ParseBinaryText(game.prefs().GetString("LastRefillTime")),
              GameHarness::StartTime().AddHours(2));
    game.Step(2);
    EXPECT_EQ(game.prefs().GetInt("GameHearts", 5), 3);
    EXPECT_EQ(game.gm().RefillInLabel->text, "50:00");
}
