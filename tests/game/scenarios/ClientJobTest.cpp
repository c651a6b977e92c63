// Scenario: real content, real scene, real input. A client's design goes on their body part, the
// player picks colours on the palette and taps parts, and the job is rated.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Offscreen.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "game/Scripts/Mappers/ColorMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;

namespace {

const SceneContent& Real()
{
    return LoadSceneContent(inktest::ShippedPack());
}

void PickFamily(GameHarness& game, MajorShades family)
{
    game.TapUI(game.gm().CMapper->MajorShades.at(static_cast<int>(family))->gameObject());
}

// The first ordinary client (no reference colouring) asking for `families` colour families.
int OrdinaryClientAsking(std::size_t families)
{
    const auto& levels = Real().levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (!levels[i].HasReferenceTattoo && levels[i].MyShade.size() == families)
            return static_cast<int>(i) + 1;
    return -1;
}

// Colours parts [from, to) with the current palette choice by tapping them.
void TapParts(GameHarness& game, int from, int to)
{
    for (int i = from; i < to; ++i) game.TapPart(i);
    game.Advance(0.3f);
}

}  // namespace

TEST(ClientJob, FirstClientsDesignIsColouredRedThroughThePaletteAndTouches)
{
    GameHarness game(Real());
    game.OpenClient(1);
    GameManager& gm = game.gm();
    const LevelManager& client = gm.Levels.at(0);
    const std::string key =
        TattooKey(CategoryCode(static_cast<int>(client.PreferredCategory)), client.PreferredTattooIndex);

    // The design sits on the client's body part, in the holder.
    ink::Transform& holder = *gm.CurrentTattooParent;
    EXPECT_EQ(holder.parent(), &game.sm().BodyPartMapper->CurrentPart->gameObject().transform());
    EXPECT_EQ(gm.CurrentTattoo->parent(), &holder);
    EXPECT_EQ(gm.CurrentTattooTotalParts,
              Real().designs.at(key)->shapes.size() -
                  std::count_if(Real().designs.at(key)->shapes.begin(), Real().designs.at(key)->shapes.end(),
                                [](auto& s) { return s.Attribute("class") != "part"; }));
    EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ColoringScreen);

    PickFamily(game, MajorShades::Red);
    EXPECT_EQ(GameManager::CurrColorSyntax, "Red-4");

    const int total = gm.CurrentTattooTotalParts;
    int colourable = 0;
    for (auto& h : gm.CurrentTattooPartColorHandler) colourable += h->IsColorable;
    ASSERT_GT(colourable, 3);

    // Colour the colourable parts one by one until the done button opens: it opens exactly when
    // (coloured + 3) / colourable first exceeds 0.89.
    int coloured = 0;
    for (int i = 0; i < total && !gm.IsColorComplete; ++i) {
        if (!gm.CurrentTattooPartColorHandler[i]->IsColorable) continue;
        EXPECT_TRUE(gm.DoneButtonDisabler2->activeSelf());
        game.TapPart(i);
        game.Advance(0.25f);
        EXPECT_EQ(gm.CurrentTattooPartColorHandler[i]->MyColorSyntax, "Red-4");
        ++coloured;
        gm.OnColorApplied();
        EXPECT_EQ(gm.IsColorComplete, (coloured + 3.0f) / colourable > 0.89f) << coloured;
    }
    EXPECT_TRUE(gm.IsColorComplete);
    EXPECT_FALSE(gm.DoneButtonDisabler2->activeSelf());
    EXPECT_LE((coloured - 1 + 3.0f) / colourable, 0.89f);

    // The client asks for red and green: red alone meets half the request, one star.
    ASSERT_EQ(client.MyShade.size(), 2u);
    EXPECT_EQ(gm.RetrieveStarsForTattoo(), 1);
    // A green leaf makes it three.
    PickFamily(game, MajorShades::Green);
    game.TapPart(total - 1);
    game.Advance(0.3f);
    EXPECT_EQ(gm.RetrieveStarsForTattoo(), 3);
    EXPECT_EQ(game.sm().TattooComments->text, "Excellent Job!");
}

TEST(ClientJob, TwoOfThreeRequestedFamiliesEarnTwoStars)
{
    const int level = OrdinaryClientAsking(3);
    if (level < 0) GTEST_SKIP() << "no ordinary client asks for three families";
    GameHarness game(Real());
    game.prefs().SetInt("CurrentLevel", level);
    game.OpenClient(level);
    GameManager& gm = game.gm();
    const auto asked = gm.Levels.at(level - 1).MyShade;
    // Black is met by any uncoloured part; colour every part so only the chosen families count.
    const int total = gm.CurrentTattooTotalParts;
    PickFamily(game, asked[0] == MajorShades::Black ? asked[1] : asked[0]);
    TapParts(game, 0, total / 2);
    PickFamily(game, asked[0] == MajorShades::Black ? asked[2] : asked[1]);
    TapParts(game, total / 2, total);
    std::set<MajorShades> used;
    for (auto& h : gm.CurrentTattooPartColorHandler) used.insert(h->AppliedMajorShade);
    int met = 0;
    for (auto f : asked) met += used.count(f) > 0;
    ASSERT_EQ(met, 2);
    EXPECT_EQ(gm.RetrieveStarsForTattoo(), 2);
    EXPECT_EQ(game.sm().TattooComments->text, "Use the colors the client requested");
}

TEST(ClientJob, PartlyColouredDesignOnItsBodyPartRendersWithThePalette)
{
    GameHarness game(Real(), false, {540, 960});
    game.OpenClient(1);
    GameManager& gm = game.gm();
    const int total = gm.CurrentTattooTotalParts;
    // Colour like a florist would: the bloom (the upper part of the design) red, leaves and stem
    // green, leaving a few parts for later.
    ink::Rect all = gm.CurrentTattooPartsRenderer[0]->bounds();
    for (int i = 1; i < total; ++i) {
        ink::Rect b = gm.CurrentTattooPartsRenderer[i]->bounds();
        float x1 = std::max(all.x + all.w, b.x + b.w), y1 = std::max(all.y + all.h, b.y + b.h);
        all.x = std::min(all.x, b.x), all.y = std::min(all.y, b.y), all.w = x1 - all.x, all.h = y1 - all.y;
    }
    std::vector<int> reds, greens;
    for (int i = 0; i < total; ++i) {
        ink::Vec2 c = gm.CurrentTattooPartsRenderer[i]->bounds().Center();
        (c.y > all.y + all.h * 0.62f ? reds : greens).push_back(i);
    }
    ASSERT_GT(reds.size(), 3u);
    ASSERT_GT(greens.size(), 4u);
    PickFamily(game, MajorShades::Red);
    for (std::size_t k = 0; k + 2 < reds.size(); ++k) game.TapPart(reds[k]);
    game.Advance(0.3f);  // a shade chosen while a touch waits would be the one it takes
    PickFamily(game, MajorShades::Green);
    game.TapUI(gm.CMapper->MinorShades.at(2)->gameObject());
    for (std::size_t k = 0; k + 3 < greens.size(); ++k) game.TapPart(greens[k]);
    game.Advance(0.3f);
    PickFamily(game, MajorShades::Red);
    game.Step(30);

    ink::OffscreenTarget target(540, 960);
    target.context().DrawScene(game.rt());
    const std::string out = std::string(INK_TEST_BINARY_DIR) + "/client_job.png";
    ASSERT_TRUE(target.SavePng(out));

    auto pixelAt = [&](ink::Vec2 world) {
        ink::Vec2 s = ink::Camera::Main(game.scene())->WorldToScreen(world);
        return target.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The largest red part shows red on screen, the largest green one green.
    auto largest = [&](const std::vector<int>& parts) {
        int best = parts.front();
        for (int i : parts) {
            auto b = gm.CurrentTattooPartsRenderer[i]->bounds(),
                 bb = gm.CurrentTattooPartsRenderer[best]->bounds();
            if (b.w * b.h > bb.w * bb.h) best = i;
        }
        return best;
    };
    // Most of a part's inside shows its colour (the rest is outline).
    auto share = [&](int part, auto test) {
        auto* r = dynamic_cast<ink::MeshRenderer*>(gm.CurrentTattooPartsRenderer[part].get());
        const auto& m = r->mesh;
        int hit = 0, all = 0;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3, ++all) {
            ink::Vec2 local =
                (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) /
                3;
            hit += test(pixelAt(r->transform().LocalToWorld().Apply(local)));
        }
        return all ? float(hit) / all : 0.0f;
    };
    EXPECT_GT(
        share(largest({reds.begin(), reds.end() - 2}), [](ink::Color c) { return c.r > 0.6f && c.g < 0.3f; }),
        0.5f);
    EXPECT_GT(
        share(largest({greens.begin(), greens.end() - 3}), [](ink::Color c) { return c.g > c.r + 0.2f; }),
        0.5f);
    // Below the design the skin shows; the palette shows its family colours.
    auto bounds = gm.CurrentTattooPartsRenderer[0]->bounds();
    ink::Vec3 bodyCentre = game.sm().BodyPartMapper->CurrentPart->position();
    ink::Color skin = pixelAt({bodyCentre.x, bounds.y - 2.0f});
    EXPECT_GT(skin.r, 0.75f);
    EXPECT_GT(skin.r, skin.b + 0.15f);
    auto& family = gm.CMapper->MajorShades.at(5)->gameObject();
    auto c = family.GetComponent<ink::UIRect>()->WorldCorners();
    ink::Vec2 centre = game.rt().CanvasToScreen((c[0] + c[2]) * 0.5f);
    ink::Color greenButton = target.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(greenButton.g, greenButton.r + 0.2f);
}

TEST(ClientJob, AReferenceClientIsMatchedShadeByShadeThroughThePalette)
{
    // The reference client whose design has the fewest parts.
    const auto& levels = Real().levels;
    int level = -1;
    std::size_t fewest = ~std::size_t{0};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].HasReferenceTattoo) continue;
        const std::string key = TattooKey(CategoryCode(static_cast<int>(levels[i].PreferredCategory)),
                                          levels[i].PreferredTattooIndex);
        const std::size_t n = Real().designs.at(key)->shapes.size();
        if (n < fewest) fewest = n, level = static_cast<int>(i) + 1;
    }
    if (level < 0) GTEST_SKIP() << "no reference client in the catalogue";
    GameHarness game(Real());
    game.prefs().SetInt("CurrentLevel", level);
    game.OpenClient(level);
    GameManager& gm = game.gm();
    ASSERT_TRUE(gm.IsReferenceGame);
    ASSERT_TRUE(gm.ReferenceTattoo);
    EXPECT_TRUE(gm.ReferenceButton->activeSelf());

    // Holding the reference button shows the client's colouring instead of the player's.
    gm.OnPress();
    EXPECT_TRUE(gm.ReferenceTattoo->gameObject().activeSelf());
    gm.OnExitPress();

    const std::string key = TattooKey(CategoryCode(gm.SelectedCategory), gm.SelectedTattooIndex);
    const auto names = SplitAtSpaces(game.prefs().GetString(key + "REFMJ"));
    for (int i = 0; i < gm.CurrentTattooTotalParts; ++i) {
        const std::string_view name = names.at(i);
        auto family = MajorShadeFromName(FamilyOfColorName(name));
        if (!family || name.size() < 2) continue;  // Magenta and uncoloured entries are left alone
        PickFamily(game, *family);
        game.TapUI(gm.CMapper->MinorShades.at(name.back() - '0')->gameObject());
        EXPECT_EQ(GameManager::CurrColorSyntax, std::string(name));
        game.TapPart(i);
        game.Advance(0.25f);
    }
    EXPECT_EQ(gm.RetrieveStarsForTattoo(), 3);
    EXPECT_EQ(game.sm().TattooComments->text, "Excellent Job!");
}
