// The controls around the design on the colouring screen stand apart: none touches another, so a
// press meant for one never lands on its neighbour, and all lie on the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/UIRect.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Screens.h"

using namespace game;
using namespace gametest;

namespace {

struct Box
{
    float left, bottom, right, top;
};

Box CanvasBox(ink::SceneObject& o)
{
    auto c = o.GetComponent<ink::UIRect>()->WorldCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const ink::Vec2& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

// How far apart two boxes are (0 or less: they touch or overlap).
float Gap(const Box& a, const Box& b)
{
    const float dx = std::max(a.left - b.right, b.left - a.right);
    const float dy = std::max(a.bottom - b.top, b.bottom - a.top);
    return std::max(dx, dy);
}

}  // namespace

TEST(ColouringLayout, ThePalettesTabsStandClearOfTheDoneAndPauseButtons)
{
    GameHarness game(SharedContent());
    game.OpenClient(1);
    ScreenManager& sm = game.sm();
    ASSERT_TRUE(Shown(sm.DoneButton2));
    ink::SceneObject& tab = *sm.ColorPallete->Find("PaletteHandle");
    ink::SceneObject& back = *sm.ColorPallete->Find("SwipebackIndicator");
    ASSERT_TRUE(tab.activeInHierarchy());

    struct Pair
    {
        const char* name;
        ink::SceneObject& a;
        ink::SceneObject& b;
    };
    const Pair pairs[] = {
        {"tab and done", tab, *sm.DoneButton2},
        {"slide-back tab and done", back, *sm.DoneButton2},
        {"tab and pause", tab, *sm.PauseButton1},
        {"slide-back tab and pause", back, *sm.PauseButton1},
    };
    constexpr float kApart = 40;  // canvas units: about a fingertip's slip
    for (const Pair& p : pairs) EXPECT_GE(Gap(CanvasBox(p.a), CanvasBox(p.b)), kApart) << p.name;

    for (ink::SceneObject* o : {&tab, &back, sm.DoneButton2.get()}) {
        const Box b = CanvasBox(*o);
        EXPECT_GE(b.left, -540) << o->name();
        EXPECT_LE(b.right, 540) << o->name();
        EXPECT_GE(b.bottom, -960) << o->name();
        EXPECT_LE(b.top, 960) << o->name();
    }
}
