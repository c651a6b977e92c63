// Screens of other shapes than the reference canvas: the canvas is matched to the screen's width or
// height and centred, anchored elements keep their distance to their edges, spanning ones grow,
// the rest stay with their parents; the world camera shows more world, not a stretched one; and a
// press aimed at a place of the reference canvas follows the element the layout moved.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenAnchor.h"
#include "tests/support/TestRuntime.h"

using namespace ink;

namespace {

SceneObject& Element(Scene& s, const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size)
{
    SceneObject& o = s.CreateObject(name, &parent);
    o.transform().SetLocalPosition({pos, 0});
    o.AddComponent<UIRect>().size = size;
    return o;
}

Vec2 Middle(const SceneObject& o)
{
    const auto c = o.GetComponent<UIRect>()->WorldCorners();
    return (c[0] + c[2]) * 0.5f;
}

void ExpectNear(Vec2 actual, Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// A canvas with a bar along the top holding a corner button, a backdrop, a bottom-left button
// inside a centred group, and an element with no anchor.
struct Layout
{
    inktest::TestRuntime t;
    SceneObject* canvas;
    SceneObject *bar, *corner, *backdrop, *group, *bottomLeft, *plain;

    explicit Layout(Vec2 screen) : t(screen)
    {
        Scene& s = t.scene();
        canvas = &s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UIRect>().size = Runtime::kCanvasReference;
        backdrop = &Element(s, "Backdrop", *canvas, {0, 0}, Runtime::kCanvasReference);
        SpanScreen(*backdrop);
        bar = &Element(s, "Bar", *canvas, {0, 860}, {1080, 200});
        AnchorTo(*bar, {0, 1}, {1, 0});
        corner = &Element(s, "Corner", *bar, {440, 0}, {130, 130});
        AnchorTo(*corner, {1, 1});
        group = &Element(s, "Group", *canvas, {0, 0}, {0, 0});
        bottomLeft = &Element(s, "BottomLeft", *group, {-400, -800}, {200, 128});
        AnchorTo(*bottomLeft, {-1, -1});
        plain = &Element(s, "Plain", *bar, {-100, 0}, {100, 100});
        t.Frame();
    }
};

}  // namespace

TEST(ScreenShape, TheCanvasIsMatchedToTheWidthOrTheHeightAndCentred)
{
    struct Case
    {
        Vec2 screen, extent;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 1},
        {{540, 960}, {1080, 1920}, 0.5f},  // the reference shape, smaller
        {{1080, 2400}, {1080, 2400}, 1},   // taller: more canvas above and below
        {{1440, 3200}, {1080, 2400}, 4 / 3.0f},
        {{1536, 2048}, {1440, 1920}, 1.0667f},  // wider: more canvas either side
    };
    for (const Case& c : cases) {
        Runtime rt(c.screen);
        EXPECT_NEAR(rt.CanvasScale(), c.scale, 1e-3f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(rt.CanvasExtent().x, c.extent.x, 0.5f);
        EXPECT_NEAR(rt.CanvasExtent().y, c.extent.y, 0.5f);
        // The canvas's centre is the screen's.
        ExpectNear(rt.CanvasToScreen({0, 0}), c.screen * 0.5f, "centre");
    }
}

TEST(ScreenShape, AnchoredElementsKeepToTheirEdgesSpanningOnesGrowTheRestStay)
{
    // At the reference shape nothing moves.
    {
        Layout l({1080, 1920});
        ExpectNear(Middle(*l.corner), {440, 860}, "corner at the reference");
        ExpectNear(l.backdrop->GetComponent<UIRect>()->size, {1080, 1920}, "backdrop at the reference");
    }
    // Taller: the bar (and what it holds) rises with the top, the bottom-left button sinks with
    // the bottom, the backdrop grows, the canvas root spans the screen.
    {
        Layout l({1080, 2400});
        ExpectNear(Middle(*l.bar), {0, 1100}, "bar");
        ExpectNear(Middle(*l.corner), {440, 1100}, "corner");
        ExpectNear(Middle(*l.plain), {-100, 1100}, "the bar's unanchored child");
        ExpectNear(Middle(*l.bottomLeft), {-400, -1040}, "bottom left");
        ExpectNear(l.backdrop->GetComponent<UIRect>()->size, {1080, 2400}, "backdrop");
        ExpectNear(l.canvas->GetComponent<UIRect>()->size, {1080, 2400}, "canvas");
        EXPECT_EQ(l.corner->transform().localPosition().x, 440) << "local positions are left alone";
    }
    // Wider: the corner goes to the right edge, the bottom left to the left, the bar widens.
    {
        Layout l({1536, 2048});
        ExpectNear(Middle(*l.corner), {620, 860}, "corner");
        ExpectNear(Middle(*l.bottomLeft), {-580, -800}, "bottom left");
        ExpectNear(l.bar->GetComponent<UIRect>()->size, {1440, 200}, "bar");
        ExpectNear(Middle(*l.plain), {-100, 860}, "the bar's unanchored child");
    }
}

TEST(ScreenShape, ANewShapeMovesEverythingByTheDifferenceAndCopiesAndTweensKeepTheirPlaces)
{
    Layout l({1080, 2400});
    // A tween of the corner's local position ends where its anchor puts that position.
    l.t.runtime().tweens().Move(*l.corner, {400, 0, 0}, 0.1f).SetLocal();
    l.t.AdvanceTime(0.2);
    ExpectNear(Middle(*l.corner), {400, 1100}, "tweened corner");
    // A copy made on this screen stands where the original does, and grows no twice.
    SceneObject& copy = l.t.scene().Instantiate(*l.backdrop, l.canvas);
    l.t.Frame();
    ExpectNear(copy.GetComponent<UIRect>()->size, {1080, 2400}, "copied backdrop");
    // The screen turns into a tablet's: every element goes where that shape puts it.
    l.t.runtime().SetScreenSize({1536, 2048});
    l.t.Frame();
    ExpectNear(Middle(*l.corner), {580, 860}, "tweened corner on the tablet");
    ExpectNear(Middle(*l.bottomLeft), {-580, -800}, "bottom left on the tablet");
    ExpectNear(copy.GetComponent<UIRect>()->size, {1440, 1920}, "copied backdrop on the tablet");
    ExpectNear(l.backdrop->GetComponent<UIRect>()->size, {1440, 1920}, "backdrop on the tablet");
    // A world position set on an anchored element is where it goes.
    l.corner->transform().SetPosition({500, 900, 0});
    ExpectNear(Middle(*l.corner), {500, 900}, "placed by its world position");
}

TEST(ScreenShape, TheWorldKeepsItsSizeAgainstTheCanvasAndShowsMoreOfItself)
{
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2400}, Vec2{1536, 2048}, Vec2{720, 1280}}) {
        Runtime rt(screen);
        auto& cam = rt.scene().CreateObject("Main Camera").AddComponent<Camera>();
        cam.orthographicSize = 8;
        const float perCanvasUnit = 16 / 1920.0f;
        EXPECT_NEAR(cam.ViewSize().y, rt.CanvasExtent().y * perCanvasUnit, 1e-3f);
        EXPECT_NEAR(cam.ViewSize().x, rt.CanvasExtent().x * perCanvasUnit, 1e-3f);
        // A world point lands on the same canvas point on every shape.
        const Vec2 canvas = rt.ScreenToCanvas(cam.WorldToScreen({3, -5}));
        EXPECT_NEAR(canvas.x, 3 / perCanvasUnit, 0.05f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(canvas.y, -5 / perCanvasUnit, 0.05f) << screen.x << "x" << screen.y;
    }
}

TEST(ScreenShape, APressAimedAtTheReferenceCanvasFollowsTheElementTheLayoutMoved)
{
    Layout l({1080, 2400});
    l.corner->AddComponent<Button>();
    l.bottomLeft->AddComponent<Button>();
    l.t.Frame();
    // On the corner button as the reference canvas has it: where the button is on this screen.
    ExpectNear(FollowLayout(l.t.runtime(), {450, 870}), {450, 1110}, "corner");
    ExpectNear(FollowLayout(l.t.runtime(), {-390, -790}), {-390, -1030}, "bottom left");
    // Anywhere else (the world, the middle): the same place.
    ExpectNear(FollowLayout(l.t.runtime(), {0, 100}), {0, 100}, "the middle");
    // A press that follows lands on the button.
    bool pressed = false;
    l.corner->GetComponent<Button>()->onClick.AddListener([&] { pressed = true; });
    l.t.Tap(FollowLayout(l.t.runtime(), {440, 860}));
    EXPECT_TRUE(pressed);
}

TEST(ScreenShape, AnElementLiftedOntoAnotherLayerKeepsToItsEdgeAndComesBackAsItWas)
{
    Layout l({1080, 2400});
    Scene& s = l.t.scene();
    SceneObject& layer = Element(s, "Layer", *l.canvas, {0, 0}, {0, 0});
    l.t.Frame();
    // The bar's plain child keeps to the top through the bar; lifted, it stays where it is, and a
    // press aimed at its reference place still finds it.
    l.plain->AddComponent<Button>();
    ReparentInLayout(l.t.runtime(), *l.plain, &layer);
    l.t.Frame();
    ExpectNear(Middle(*l.plain), {-100, 1100}, "lifted");
    ExpectNear(FollowLayout(l.t.runtime(), {-100, 860}), {-100, 1100}, "a press at its reference place");
    // On another shape it still keeps to the top.
    l.t.runtime().SetScreenSize({1080, 2880});
    l.t.Frame();
    ExpectNear(Middle(*l.plain), {-100, 1340}, "lifted, on a taller screen");
    // Put back, it is the bar's child again at its own local place.
    ReparentInLayout(l.t.runtime(), *l.plain, l.bar);
    l.t.Frame();
    ExpectNear(Middle(*l.plain), {-100, 1340}, "put back");
    EXPECT_NEAR(l.plain->transform().localPosition().x, -100, 0.01f);
    EXPECT_NEAR(l.plain->transform().localPosition().y, 0, 0.01f);
}
