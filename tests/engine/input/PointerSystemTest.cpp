#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputBlocker.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/UIRect.h"
#include "tests/support/TestRuntime.h"

using namespace ink;

namespace {

// Writes every pointer event it gets as "name:event".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler
{
    INK_COMPONENT(Recorder)
  public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    bool throwOnClick = false;
    SceneObject* lastTarget = nullptr;
    Vec2 dragDelta;

    void Note(const char* what, const PointerEvent& e)
    {
        log->push_back(label + ":" + what);
        lastTarget = e.target;
    }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override
    {
        Note("click", e);
        if (throwOnClick) throw std::runtime_error("click handler failed");
    }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override
    {
        Note("drag", e);
        dragDelta += e.delta;
    }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
};

// Only takes clicks.
struct ClickOnly : Component, IPointerClickHandler
{
    INK_COMPONENT(ClickOnly)
  public:
    std::vector<std::string>* log = nullptr;
    void OnPointerClick(const PointerEvent&) override { log->push_back("clickonly:click"); }
};

struct FrameCounter : Component
{
    INK_COMPONENT(FrameCounter)
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

class PointerSystemTest : public ::testing::Test
{
  protected:
    inktest::TestRuntime t;
    std::vector<std::string> log;
    SceneObject* canvas = nullptr;

    void SetUp() override
    {
        canvas = &t.scene().CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        auto& cam = t.scene().CreateObject("camera");
        cam.AddComponent<Camera>().orthographicSize = 5;
    }

    SceneObject& Element(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr,
                         bool withRecorder = true)
    {
        auto& o = t.scene().CreateObject(name, parent ? parent : canvas);
        o.transform().SetPosition({pos.x, pos.y, 0});
        auto& r = o.AddComponent<UIRect>();
        r.size = size;
        r.raycastTarget = true;
        if (withRecorder) AddRecorder(o, name);
        return o;
    }
    Recorder& AddRecorder(SceneObject& o, const std::string& name)
    {
        auto& rec = o.AddComponent<Recorder>();
        rec.log = &log;
        rec.label = name;
        return rec;
    }
    // A world object with a box collider of the given size at a world position.
    SceneObject& WorldBox(const std::string& name, Vec2 pos, Vec2 size, float z = 0)
    {
        auto& o = t.scene().CreateObject(name);
        o.transform().SetPosition({pos.x, pos.y, z});
        o.AddComponent<BoxCollider>().SetSize(size);
        AddRecorder(o, name);
        return o;
    }
    std::vector<std::string> Take()
    {
        auto out = log;
        log.clear();
        return out;
    }
    using Events = std::vector<std::string>;
};

TEST_F(PointerSystemTest, InterfaceComesBeforeTheWorld)
{
    Element("button", {0, 0}, {200, 100});
    WorldBox("box", {0, 0}, {2, 2});
    t.Tap(Vec2{0, 0});
    EXPECT_EQ(Take(), (Events{"button:down", "button:up", "button:click"}));

    // Beside the button but over the box (2 world units = 384 canvas units wide here).
    Vec2 side = t.CanvasPointOfWorld({0.8f, 0});
    EXPECT_GT(side.x, 100);
    t.Tap(side);
    EXPECT_EQ(Take(), (Events{"box:down", "box:up", "box:click"}));
}

TEST_F(PointerSystemTest, WorldSpaceCanvasElementsAreFoundAtTheirWorldPlace)
{
    // An element in world units above a world box: it takes the press over the box and follows
    // its object; beside it the box gets the press.
    auto& holder = t.scene().CreateObject("holder");
    holder.AddComponent<Canvas>().worldSpace = true;
    holder.transform().SetPosition({1, 1, 0});
    Element("worldButton", {1, 1}, {1, 1}, &holder);
    WorldBox("box", {1, 1}, {3, 3});
    t.Tap(t.CanvasPointOfWorld({1.2f, 1.2f}));
    EXPECT_EQ(Take(), (Events{"worldButton:down", "worldButton:up", "worldButton:click"}));
    t.Tap(t.CanvasPointOfWorld({2.2f, 1}));
    EXPECT_EQ(Take(), (Events{"box:down", "box:up", "box:click"}));
    // The canvas point with the element's numbers lies near the world origin, on the box.
    t.Tap(Vec2{1, 1});
    EXPECT_EQ(Take(), (Events{"box:down", "box:up", "box:click"}));
}

TEST_F(PointerSystemTest, TopmostElementWins)
{
    Element("under", {0, 0}, {300, 300});
    Element("over", {0, 0}, {300, 300});  // later sibling draws on top
    t.Tap(Vec2{0, 0});
    EXPECT_EQ(Take(), (Events{"over:down", "over:up", "over:click"}));

    // A canvas with a higher sort order is on top even when it comes first in the hierarchy.
    auto& front = t.scene().CreateObject("front");
    front.AddComponent<Canvas>().sortOrder = 5;
    t.scene().CreateObject("back").AddComponent<Canvas>().sortOrder = 1;
    Element("inFront", {0, 0}, {50, 50}, &front);
    Element("inBack", {0, 0}, {50, 50}, t.scene().Find("back"));
    t.Tap(Vec2{0, 0});
    EXPECT_EQ(Take(), (Events{"inFront:down", "inFront:up", "inFront:click"}));

    // A group that lets presses through hides its subtree from the pointer.
    auto& group = front.AddComponent<GroupAlpha>();
    group.blocksRaycasts = false;
    t.Tap(Vec2{0, 0});
    EXPECT_EQ(Take(), (Events{"inBack:down", "inBack:up", "inBack:click"}));
    group.blocksRaycasts = true;

    // Without any canvas above them, rectangles take nothing.
    t.scene().Find("front")->GetComponent<Canvas>()->SetEnabled(false);
    t.Tap(Vec2{0, 0});
    EXPECT_EQ(Take(), (Events{"inBack:down", "inBack:up", "inBack:click"}));
}

TEST_F(PointerSystemTest, CanvasesAreSearchedTheWayTheyDraw)
{
    // Equal sort orders: the canvas made later draws later, on top (the fixture's canvas is 0 too).
    auto& second = t.scene().CreateObject("second");
    second.AddComponent<Canvas>();
    Element("first", {0, 0}, {100, 100});
    Element("later", {0, 0}, {100, 100}, &second);
    t.Tap(Vec2{0, 0});
    EXPECT_EQ(Take(), (Events{"later:down", "later:up", "later:click"}));

    // A canvas inside another is part of its tree: its own sort order does not lift it.
    auto& inner = t.scene().CreateObject("inner", &second);
    inner.AddComponent<Canvas>().sortOrder = 100;
    Element("inInner", {0, 0}, {100, 100}, &inner);
    Element("afterInner", {0, 0}, {100, 100}, &second);
    t.Tap(Vec2{0, 0});
    EXPECT_EQ(Take(), (Events{"afterInner:down", "afterInner:up", "afterInner:click"}));

    // An element about to be destroyed is no longer drawn and takes nothing.
    t.scene().Destroy(*t.scene().Find("afterInner"));
    t.FingerDown(0, {0, 0});
    t.FingerUp(0, {0, 0});
    t.Frame();
    t.Frame();
    EXPECT_EQ(Take(), (Events{"inInner:down", "inInner:up", "inInner:click"}));
}

TEST_F(PointerSystemTest, EventsBubbleToTheNearestHandler)
{
    auto& button = Element("button", {0, 0}, {400, 200});
    auto& label = Element("label", {0, 0}, {100, 50}, &button, false);
    t.Tap(label);
    EXPECT_EQ(Take(), (Events{"button:down", "button:up", "button:click"}));
    EXPECT_EQ(button.GetComponent<Recorder>()->lastTarget, &button);

    // Each kind of event finds its own nearest handler.
    auto& clicks = label.AddComponent<ClickOnly>();
    clicks.log = &log;
    t.Tap(label);
    EXPECT_EQ(Take(), (Events{"button:down", "button:up", "clickonly:click"}));

    // A disabled handler is passed over.
    clicks.SetEnabled(false);
    t.Tap(label);
    EXPECT_EQ(Take(), (Events{"button:down", "button:up", "button:click"}));
}

TEST_F(PointerSystemTest, BlockersStopPressesReachingWhatIsBehind)
{
    Element("button", {0, 0}, {400, 200});
    WorldBox("box", {0, 0}, {20, 20});
    auto& overlay = t.scene().CreateObject("overlay", canvas);
    overlay.AddComponent<UIRect>().size = {1080, 1920};
    overlay.AddComponent<InputBlocker>();
    t.Tap(Vec2{0, 0});
    t.Tap(Vec2{0, 500});
    EXPECT_EQ(Take(), Events{});
    EXPECT_TRUE(ink::PointerSystem::Of(t.runtime()).IsPointerOverInterface(t.ToScreen({0, 500})));

    // A blocker with no rectangle to block with says so.
    LogCapture capture;
    t.scene().CreateObject("bare", canvas).AddComponent<InputBlocker>();
    EXPECT_TRUE(capture.Contains("needs a UIRect"));

    overlay.SetActive(false);
    t.Tap(Vec2{0, 0});
    t.Tap(Vec2{0, 500});
    EXPECT_EQ(Take(),
              (Events{"button:down", "button:up", "button:click", "box:down", "box:up", "box:click"}));
    EXPECT_FALSE(ink::PointerSystem::Of(t.runtime()).IsPointerOverInterface(t.ToScreen({0, 500})));
}

TEST_F(PointerSystemTest, ClickOrDragDependsOnTheThreshold)
{
    auto& item = Element("item", {0, 0}, {600, 600});
    // Threshold is 10 px on this 1080-wide screen (canvas units equal pixels here).
    EXPECT_FLOAT_EQ(ink::PointerSystem::Of(t.runtime()).DragThresholdPixels(), 10);
    t.Drag({0, 0}, {8, 0}, 4);
    EXPECT_EQ(Take(), (Events{"item:down", "item:up", "item:click"}));

    t.Drag({0, 0}, {120, 0}, 4);
    Events got = Take();
    Events want{"item:down", "item:begin", "item:drag", "item:drag",
                "item:drag", "item:drag",  "item:up",   "item:end"};
    EXPECT_EQ(got, want);
    EXPECT_FLOAT_EQ(item.GetComponent<Recorder>()->dragDelta.x, 120);

    // Dragging off the element still ends at the element that began it.
    t.Drag({0, 0}, {0, 900}, 3);
    got = Take();
    EXPECT_EQ(got.front(), "item:down");
    EXPECT_EQ(got.back(), "item:end");
    EXPECT_EQ(std::count(got.begin(), got.end(), "item:click"), 0);
}

TEST_F(PointerSystemTest, ThresholdScalesWithTheScreen)
{
    t.runtime().SetScreenSize({540, 960});
    EXPECT_FLOAT_EQ(ink::PointerSystem::Of(t.runtime()).DragThresholdPixels(), 5);
    Element("item", {0, 0}, {600, 600});
    // 16 canvas units are 8 pixels on this screen: past the threshold.
    t.Drag({0, 0}, {16, 0}, 1);
    Events got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "item:begin"), got.end());
}

TEST_F(PointerSystemTest, ReleasingElsewhereIsNoClick)
{
    Element("a", {-300, 0}, {200, 200});
    Element("b", {300, 0}, {200, 200});
    t.FingerDown(0, {-300, 0});
    t.Frame();
    t.FingerUp(0, {300, 0});  // a swipe so quick it moves only on release
    t.Frame();
    EXPECT_EQ(Take(), (Events{"a:down", "a:begin", "a:drag", "a:up", "a:end"}));

    // Without a drag handler the finger can slide; the release decides the click.
    auto& c = t.scene().CreateObject("c", canvas);
    c.transform().SetPosition({0, -600, 0});
    c.AddComponent<UIRect>().raycastTarget = true;
    c.GetComponent<UIRect>()->size = {200, 200};
    c.AddComponent<ClickOnly>().log = &log;
    t.Drag({0, -600}, {60, -600}, 3);
    EXPECT_EQ(Take(), Events{"clickonly:click"});
    t.Drag({0, -600}, {0, 0}, 3);
    EXPECT_EQ(Take(), Events{});
}

TEST_F(PointerSystemTest, InactiveAndDisabledTakeNothing)
{
    Element("under", {0, 0}, {300, 300});
    auto& hidden = Element("hidden", {0, 0}, {300, 300});
    auto& off = Element("off", {0, 0}, {300, 300});
    hidden.SetActive(false);
    off.GetComponent<UIRect>()->SetEnabled(false);
    t.Tap(Vec2{0, 0});
    EXPECT_EQ(Take(), (Events{"under:down", "under:up", "under:click"}));

    // A world collider that is disabled lets the one behind it take the press.
    // The nearer one (lower z) is on top even though it was made later.
    WorldBox("far", {0, -3}, {1, 1}, 1);
    auto& nearBox = WorldBox("near", {0, -3}, {1, 1}, -1);
    Vec2 p = t.CanvasPointOfWorld({0, -3});
    t.Tap(p);
    EXPECT_EQ(Take(), (Events{"near:down", "near:up", "near:click"}));
    nearBox.GetComponent<BoxCollider>()->SetEnabled(false);
    t.Tap(p);
    EXPECT_EQ(Take(), (Events{"far:down", "far:up", "far:click"}));
}

TEST_F(PointerSystemTest, ThrowingHandlerIsLoggedAndTheGameGoesOn)
{
    auto& button = Element("button", {0, 0}, {200, 200});
    button.GetComponent<Recorder>()->throwOnClick = true;
    auto& counter = t.scene().CreateObject("counter").AddComponent<FrameCounter>();
    LogCapture capture;
    t.Tap(Vec2{0, 0});
    EXPECT_TRUE(capture.Contains("click handler failed"));
    EXPECT_EQ(capture.Errors().size(), 1u);
    int before = counter.updates;
    t.Frame();
    EXPECT_EQ(counter.updates, before + 1);
    button.GetComponent<Recorder>()->throwOnClick = false;
    Take();
    t.Tap(Vec2{0, 0});
    EXPECT_EQ(Take(), (Events{"button:down", "button:up", "button:click"}));
}

TEST_F(PointerSystemTest, DestroyedTargetMidPressIsSafe)
{
    auto& item = Element("item", {0, 0}, {300, 300});
    t.FingerDown(0, {0, 0});
    t.Frame();
    t.scene().Destroy(item);
    t.Frame();
    t.FingerMove(0, {100, 0});
    t.Frame();
    t.FingerUp(0, {100, 0});
    t.Frame();
    EXPECT_EQ(Take(), Events{"item:down"});
}

TEST_F(PointerSystemTest, GameCodeCanAskWhetherAFingerIsOverTheInterface)
{
    Element("button", {0, 0}, {200, 200});
    PointerSystem& ps = ink::PointerSystem::Of(t.runtime());
    t.FingerDown(0, {0, 500});
    t.Frame();
    EXPECT_FALSE(ps.IsPointerOverInterface());
    t.FingerDown(1, {0, 0});
    t.Frame();
    EXPECT_TRUE(ps.IsPointerOverInterface());
    t.FingerUp(0, {0, 500});
    t.FingerUp(1, {0, 0});
    t.Frame();
    EXPECT_TRUE(ps.IsPointerOverInterface());  // the lifting finger is still listed this frame
    t.Frame();
    EXPECT_FALSE(ps.IsPointerOverInterface());
}

TEST_F(PointerSystemTest, WorldPressOnAPartReachesTheDesignsDragHandler)
{
    // A design object with a drag handler and a tap box; its parts carry their own colliders.
    auto& design = WorldBox("design", {0, 0}, {3, 3}, 0);
    auto& part = t.scene().CreateObject("part", &design);
    part.transform().SetLocalPosition({0, 0, -0.1f});
    part.AddComponent<PolygonCollider>().SetPoints({{-1, -1}, {1, -1}, {0, 1}});
    ASSERT_EQ(ink::PointerSystem::Of(t.runtime()).TargetAt(t.ToScreen({0, 0})), &part);

    t.Drag({0, 0}, {0, 300}, 5);
    Events got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "design:down");
    EXPECT_EQ(got.back(), "design:end");
    EXPECT_EQ(design.GetComponent<Recorder>()->lastTarget, &design);
}

TEST_F(PointerSystemTest, FastTapClicksAndCancelDoesNot)
{
    Element("button", {0, 0}, {200, 200});
    t.FingerDown(0, {0, 0});
    t.FingerUp(0, {0, 0});  // both before one frame
    t.Frame();
    EXPECT_EQ(Take(), Events{"button:down"});
    t.Frame();
    EXPECT_EQ(Take(), (Events{"button:up", "button:click"}));

    t.FingerDown(0, {0, 0});
    t.Frame();
    t.input().PushTouchCancel(0);
    t.Frame();
    EXPECT_EQ(Take(), (Events{"button:down", "button:up"}));
}

TEST_F(PointerSystemTest, TwoFingersPressTwoTargets)
{
    Element("left", {-300, 0}, {200, 200});
    Element("right", {300, 0}, {200, 200});
    t.FingerDown(0, {-300, 0});
    t.FingerDown(1, {300, 0});
    t.Frame();
    t.FingerUp(1, {300, 0});
    t.Frame();
    t.FingerUp(0, {-300, 0});
    t.Frame();
    EXPECT_EQ(Take(),
              (Events{"left:down", "right:down", "right:up", "right:click", "left:up", "left:click"}));
}

}  // namespace

TEST_F(PointerSystemTest, TheTargetFollowsEveryChangeOfTheTreeBetweenPresses)
{
    // The element lists are kept between presses; each change below must show in the next one.
    auto& a = Element("a", {0, 0}, {200, 200});
    auto& b = Element("b", {0, 0}, {200, 200});
    auto& other = t.scene().CreateObject("other");
    other.AddComponent<Canvas>().sortOrder = -1;
    auto top = [&] {
        return ink::PointerSystem::Of(t.runtime()).InterfaceTargetAt(t.runtime().CanvasToScreen({0, 0}));
    };
    EXPECT_EQ(top(), &b);
    a.SetAsLastSibling();
    EXPECT_EQ(top(), &a);
    a.SetParent(&other);  // now under a canvas drawn first
    EXPECT_EQ(top(), &b);
    other.GetComponent<Canvas>()->sortOrder = 3;
    EXPECT_EQ(top(), &a);
    a.GetComponent<UIRect>()->raycastTarget = false;
    EXPECT_EQ(top(), &b);
    b.SetActive(false);
    EXPECT_EQ(top(), nullptr);
    b.SetActive(true);
    auto& c = Element("c", {0, 0}, {50, 50}, &b);
    EXPECT_EQ(top(), &c);
    t.scene().DestroyImmediate(c);
    EXPECT_EQ(top(), &b);
}
