// The online panels drawn with the real content: the login overlay, the leaderboard with its
// notification, the save notification with the profile line, the rate prompt and other players'
// colourings. Each picture is written for review and checked where its key parts are.
#include <gtest/gtest.h>

#include "engine/render/Offscreen.h"
#include "game/RateHandler.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "tests/game/online/OnlineSupport.h"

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
    SceneContent content = LoadSceneContent(DefaultAssetDir());
    content.web = content.web.OnOneServer(kBase);
    OnlineServices online;
    GameHarness game(content, [&](ink::Runtime& rt) {
        online.Install(rt);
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

    game.prefs().SetString("MyName", "Ink Master");
    game.prefs().SetInt("TotalStars", 23);
    sm.ShowProfileStats();
    game.OpenClient(1);
    game.gm().OnSave();
    game.Advance(0.9f);
    Render(game, "save", target);
    EXPECT_EQ(sm.SaveText->text, "Save Successful");
    EXPECT_EQ(sm.PlayerName->text, "Ink Master");

    RateHandler& rate = *game.scene().FindComponent<RateHandler>(true);
    rate.RateMyApp->SetActive(true);
    game.Step();
    Render(game, "rate", target);
    EXPECT_GT(PixelOf(game, target, Child(*rate.RateMyApp, "Card")).r, 0.9f);
}
