// The online panels drawn with the real content: the login overlay, the leaderboard with its
// notification and its rows, the profile line, other players' colourings, the save notification
// and the rate prompt. Each picture is written for review and checked where its key parts are.
#include <gtest/gtest.h>

#include "engine/render/Offscreen.h"
#include "game/RateHandler.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Mappers/TattooMapper.h"
#include "tests/game/online/OnlineSupport.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;

namespace {

constexpr const char* kBase = "https://game.test";

std::string Render(GameHarness& game, const std::string& name, ink::OffscreenTarget& target)
{
    target.context().DrawScene(game.rt());
    const std::string out = std::string(INK_TEST_BINARY_DIR) + "/online_" + name + ".png";
    EXPECT_TRUE(target.SavePng(out));
    return out;
}

// A pixel inside the top-left corner of an interface element, clear of its content and of a
// rounded corner.
ink::Color PixelOf(GameHarness& game, ink::OffscreenTarget& target, ink::SceneObject& element)
{
    auto c = element.GetComponent<ink::UIRect>()->WorldCorners();
    const ink::Vec2 lo{std::min(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
    ink::Vec2 s = game.rt().CanvasToScreen(lo + ink::Vec2{60, -60});
    return target.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
}

}  // namespace

TEST(OnlineScreens, PanelsDrawOverTheGame)
{
    SceneContent content = LoadSceneContent(inktest::ShippedPack());
    content.web = content.web.OnOneServer(kBase);
    OnlineServices online;
    GameHarness game(content, [&](ink::Runtime& rt) {
        online.Install(rt);
        rt.services().prefs->SetString("MyName", "Bartholomew Featherstone");  // the longest name kept
        rt.services().prefs->SetInt("TotalStars", 23);
        online.scripted->RespondOk(std::string(kBase) + "/generate_204", "");
        online.scripted->RespondOk(
            std::string(kBase) + "/_Tattoo/DatabaseManager.php",
            R"({"Leaderboard":{"players":[{"playerid":"1","name":"Marisol","stars":"60"},)"
            R"({"playerid":"2","name":"Kenji","stars":"57"},{"playerid":"3","name":"Ottilie","stars":"51"},)"
            R"({"playerid":"4","name":"Dev","stars":"44"},{"playerid":"5","name":"Rua","stars":"40"},)"
            R"({"playerid":"6","name":"You","stars":"12","myrank":"31"}]}})");
    });
    ink::OffscreenTarget target(1080, 1920);  // the harness's screen
    ScreenManager& sm = game.sm();

    sm.LoginScreen->SetActive(true);
    game.Step();
    Render(game, "login", target);
    const ink::Color card = PixelOf(game, target, Child(*sm.LoginScreen, "Card"));
    EXPECT_GT(card.r, 0.9f);  // the paper card, not the dimmed game behind
    sm.LoginScreen->SetActive(false);

    GameManager::LoginMode = "Guest";
    sm.OnGuestLogin();
    sm.Leaderboard->SetActive(true);
    game.Step(3);
    game.Advance(0.3f);
    Render(game, "leaderboard", target);
    EXPECT_EQ(sm.Ranks[0]->ProfileName->text, "Marisol");
    EXPECT_TRUE(sm.Ranks[5]->gameObject().activeSelf());
    game.Advance(1.5f);  // the notice has done its round and gone
    Render(game, "leaderboard_rows", target);
    EXPECT_FALSE(sm.LoadNotification->activeSelf());
    sm.Leaderboard->SetActive(false);

    // The profile line on the title, as the start found the store: the longest name kept takes
    // two lines.
    EXPECT_EQ(sm.PlayerName->text, "Bartholomew Featherstone");
    EXPECT_EQ(sm.TotalStars->text, "23/60");
    EXPECT_TRUE(sm.PlayerName->gameObject().activeInHierarchy());

    // The list bar with the game-services buttons beside the tickets.
    game.OpenClientList();
    game.Advance(0.3f);
    Render(game, "list_buttons", target);
    EXPECT_TRUE(sm.GoogleLeaderBoard->activeInHierarchy());

    // Other players' colourings of the first client's category, each colour list fitting its
    // design, over the design selection.
    GameManager& gm = game.gm();
    game.ChooseClient(1);
    game.TapUI(*sm.OkButton);
    const CategoryID category = gm.Levels.at(0).PreferredCategory;
    const std::string code = *CategoryCode(static_cast<int>(category));
    const char* family[] = {"E4572E", "FFC83D", "00A6A6", "FF66B6", "3BB273", "2E86AB"};
    std::string entries;
    for (int d = 0; d < 3; ++d) {
        const int parts = gm.TMapper->ReturnPrefab(category, d)->childCount();
        std::string colours;
        for (int k = 0; k < parts; ++k) colours += std::string(family[(k + d) % 6]) + " ";
        if (d) entries += ",";
        entries += R"({"playerid":")" + std::to_string(d + 1) + R"(","tattooid":")" + code + " T" +
                   std::to_string(d) + R"(","color":")" + colours + "\"}";
    }
    gm.DBManager->WcRespRanCallback(R"({"Loads":{"tattoo":[)" + entries + "]}}");
    game.Step(2);
    Render(game, "others", target);
    for (auto& slot : gm.OtherPlayersTattoo) EXPECT_TRUE(slot->gameObject().activeSelf());

    sm.ConfirmPlacement();
    game.Step(3);
    game.TapUI(*sm.OkButton);
    gm.OnSave();
    game.Advance(0.9f);
    Render(game, "save", target);
    EXPECT_EQ(sm.SaveText->text, "Save Successful");

    RateHandler& rate = *game.scene().FindComponent<RateHandler>(true);
    rate.RateMyApp->SetActive(true);
    game.Step();
    Render(game, "rate", target);
    EXPECT_GT(PixelOf(game, target, Child(*rate.RateMyApp, "Card")).r, 0.9f);
}
