// The dialogues as drawn on the real content: the card stands out of the dimmed screen, its
// heading and message are written in ink on paper above its buttons, and the main button wears
// the accent colour. Each frame is written out for review (INK_TEST_BINARY_DIR/screens/).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/render/Offscreen.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scripts/EngineTypes.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;

namespace {

struct Look
{
    const char* name;
    std::function<void(GameHarness&)> open;
    std::function<ink::SceneObject&(ScreenManager&)> dialog;
    const char* primary;  // the main button, by name
};

const Look kLooks[] = {
    {"exit", [](GameHarness& g) { g.BackKey(); },
     [](ScreenManager& sm) -> ink::SceneObject& { return *sm.ExitGameDialog; }, "QuitButton"},
    {"settings", [](GameHarness& g) { g.sm().OpenSettingsMenu(); },
     [](ScreenManager& sm) -> ink::SceneObject& { return *sm.SettingsMenu; }, "CloseButton"},
    {"offline", [](GameHarness& g) { g.sm().ShowOfflineMsg(); },
     [](ScreenManager& sm) -> ink::SceneObject& { return *sm.OfflineMsg; }, "OkButton"},
    {"pause",
     [](GameHarness& g) {
         g.OpenClient(1);
         g.sm().OnPause();
     },
     [](ScreenManager& sm) -> ink::SceneObject& { return *sm.PauseGameDialog; }, "ResumeButton"},
};

void PrintTo(const Look& look, std::ostream* os)
{
    *os << look.name;
}

float Distance(ink::Color a, ink::Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class DialogueLook : public testing::TestWithParam<Look>
{
};

TEST_P(DialogueLook, CardOnDimmedScreenWithInkOnPaperAndTheAccentButton)
{
    const Look& look = GetParam();
    // No banner: it would run over the dimmed screen's bottom corner.
    GameHarness::Run run{.screen = {540, 960}};
    run.ads.defaults.fill = ink::ads::Fill::NoFill;
    GameHarness game(LoadSceneContent(inktest::ShippedPack()), run);
    look.open(game);
    game.Step(2);
    ink::SceneObject& dialog = look.dialog(game.sm());
    ASSERT_TRUE(dialog.activeInHierarchy()) << look.name;

    ink::OffscreenTarget target(540, 960);
    target.context().DrawScene(game.rt());
    const std::filesystem::path dir = std::filesystem::path(INK_TEST_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(target.SavePng((dir / (std::string(look.name) + ".png")).string()));

    auto pixel = [&](ink::Vec2 canvas) {
        return target.Pixel(static_cast<int>((canvas.x + 540) / 2), static_cast<int>((960 - canvas.y) / 2));
    };
    auto centre = [](ink::SceneObject& o) {
        auto c = o.GetComponent<ink::UIRect>()->WorldCorners();
        return (c[0] + c[2]) * 0.5f;
    };
    auto rect = [](ink::SceneObject& o) { return o.GetComponent<ink::UIRect>()->WorldCorners(); };

    // The dim cover darkens the screen's corner; the card's edge is paper.
    const ink::Color corner = pixel({-530, -950});
    EXPECT_LT(corner.r + corner.g + corner.b, 1.2f) << look.name;
    ink::SceneObject& card = *dialog.Find("Card");
    const auto c = rect(card);
    EXPECT_LT(Distance(pixel({c[0].x + 14, (c[0].y + c[2].y) * 0.5f}), kit::kPaper), 0.06f) << look.name;

    // The heading is written in ink inside the card, and nothing but the heading is drawn
    // between the card's top and the message.
    ink::SceneObject& heading = *card.Find("Heading");
    const auto h = rect(heading);
    bool inked = false;
    for (float x = h[0].x; x < h[2].x && !inked; x += 2)
        inked = Distance(pixel({x, (h[0].y + h[2].y) * 0.5f}), kit::kInk) < 0.3f;
    EXPECT_TRUE(inked) << look.name;
    EXPECT_GE(h[0].y, c[0].y) << look.name;
    EXPECT_LE(h[2].y, c[2].y) << look.name;

    // The main button lies inside the card, below the message, and wears the accent colour.
    ink::SceneObject& button = *card.Find(look.primary);
    const auto b = rect(button);
    EXPECT_GE(b[0].y, c[0].y) << look.name;
    EXPECT_GE(b[2].y - b[0].y, kit::kMinTouch - 1) << look.name;
    ink::SceneObject& message = *card.Find("Message");
    if (message.activeSelf()) EXPECT_LE(b[2].y, rect(message)[0].y + 1) << look.name;
    EXPECT_LT(Distance(pixel(centre(button) + ink::Vec2{-(b[2].x - b[0].x) * 0.4f, 0}), kit::kAccent), 0.1f)
        << look.name;
}

INSTANTIATE_TEST_SUITE_P(Dialogues, DialogueLook, testing::ValuesIn(kLooks),
                         [](const testing::TestParamInfo<Look>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
