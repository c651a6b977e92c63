// Small scene behaviours: locked freestyle categories, the sunray, the new-item badge, mesh paint.
#include <gtest/gtest.h>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Mappers/ColorMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

TEST(ItemHandlers, ALockedFreestyleCategoryShowsTheToastAndPulsesItsPadlock)
{
    GameHarness game(MakeContent());
    auto& obj = game.scene().CreateObject("FSCategory");
    auto& handler = obj.AddComponent<CategoryHandler>();
    auto& lock = game.scene().CreateObject("Lock", &obj);
    handler.Lock = &lock;
    handler.IsLocked = true;
    // The handler is called directly, with no press, and no frame runs before the next check, so
    // the toast text has to be set within this call.
    handler.SendCategory_FS();
    EXPECT_EQ(game.gm().toastLabel->text, "Get more stars by attending clients.");
    // Times add up from the call: near 1.5 at 0.5 s, under 1.2 at 0.7 s, and back to about 1.0 at
    // 1.1 s.
    game.Advance(0.5f);
    EXPECT_NEAR(lock.transform().localScale().x, 1.5f, 0.05f);
    // It shrinks back at once, not after a pause at its full size.
    game.Advance(0.2f);
    EXPECT_LT(lock.transform().localScale().x, 1.2f);
    game.Advance(0.4f);
    EXPECT_NEAR(lock.transform().localScale().x, 1.0f, 0.02f);
}

TEST(ItemHandlers, SunrayTurnsClockwiseAndTheBadgePulses)
{
    GameHarness game(MakeContent());
    auto& ray = game.scene().CreateObject("Sunray");
    ray.AddComponent<SunrayHandler>();
    auto& badge = game.scene().CreateObject("Badge");
    badge.AddComponent<NewIndicatorAnimHandler>();
    game.Step();
    // Read after the first frame, so the check measures only the turn made during the following
    // second.
    const float start = ray.transform().localRotation();
    game.Advance(1.0f);
    // Clockwise is a falling angle: 30 degrees in one second, with one degree of slack for frame
    // timing.
    EXPECT_NEAR(ray.transform().localRotation() - start, -30.0f, 1.0f);
    game.Advance(0.5f);
    // The badge is sampled 1.5 s and 2.0 s after the first frame, once on each side of 1.05, so a
    // badge stuck at one size fails.
    EXPECT_GT(badge.transform().localScale().x, 1.05f);
    game.Advance(0.5f);
    EXPECT_LT(badge.transform().localScale().x, 1.05f);
}

TEST(ItemHandlers, MeshColorManagerPaintsItsPictureWhenPressed)
{
    GameHarness game(MakeContent());
    auto& obj = game.scene().CreateObject("Paintable");
    auto& art = obj.AddComponent<ink::VectorImage>();
    art.document = game.gm().TattooManager[0].CategoryTattoos[0];
    art.pixelsPerUnit = 100;
    obj.AddComponent<ink::MeshCollider>();
    obj.AddComponent<MeshColorManager>();
    game.Step();
    GameManager::CurrColor = {0.2f, 0.6f, 0.3f, 1};
    // The object is never moved from where it was created, so the press goes to the world origin.
    game.TapWorld({0, 0});
    EXPECT_TRUE(ColorsEqual(art.color(), GameManager::CurrColor));
}
