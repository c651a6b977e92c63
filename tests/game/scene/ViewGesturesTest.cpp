// The touch camera (pan, turn and zoom a view) and the interface drag.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/UIRect.h"
#include "game/Scripts/Camera/TouchCamera.h"
#include "game/Scripts/Managers/DragManager.h"
#include "tests/support/TestRuntime.h"

using game::DragManager;
using game::TouchCamera;
using ink::Vec2;

namespace {

struct View : ::testing::Test
{
    inktest::TestRuntime t;
    ink::Camera* cam = nullptr;
    ink::SceneObject* view = nullptr;
    TouchCamera* touch = nullptr;
    float H = 0;

    void SetUp() override
    {
        cam = &t.scene().CreateObject("camera").AddComponent<ink::Camera>();
        cam->orthographicSize = 5;
        view = &t.scene().CreateObject("view");
        touch = &view->AddComponent<TouchCamera>();
        H = t.runtime().screenSize().y;
        t.Frame();
    }
    // Screen pixels straight, without the canvas helpers.
    void Down(int id, Vec2 p) { t.input().PushTouchDown(id, p); }
    void Move(int id, Vec2 p) { t.input().PushTouchMove(id, p); }
    void Up(int id, Vec2 p) { t.input().PushTouchUp(id, p); }
};

}  // namespace

TEST_F(View, OneFingerPansAgainstTheFinger)
{
    Down(0, {500, 900});
    t.Frame();
    EXPECT_EQ(view->transform().position(), ink::Vec3(0, 0, 0)) << "the first frame only remembers";
    Move(0, {560, 860});  // 60 right, 40 up on the screen
    t.Frame();
    const float k = cam->orthographicSize / H * 2;
    EXPECT_NEAR(view->transform().position().x, -60 * k, 1e-4f);
    EXPECT_NEAR(view->transform().position().y, -40 * k, 1e-4f);

    // A turned view pans along its own axes.
    view->transform().SetPosition({0, 0, 0});
    view->transform().SetRotation(90);
    Move(0, {620, 860});
    t.Frame();
    EXPECT_NEAR(view->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(view->transform().position().y, -60 * k, 1e-4f);
    Up(0, {620, 860});
    t.Frame();
    t.Frame();
    EXPECT_FALSE(touch->oldTouchPositions[0].has_value());
}

TEST_F(View, TwoFingersZoomAndTurnAroundTheirMiddle)
{
    const Vec2 mid = t.runtime().screenSize() * 0.5f;
    // Spreading from 200 to 400 pixels around the screen's middle halves the camera's size and
    // leaves the view where it was.
    Down(0, mid - Vec2{100, 0});
    Down(1, mid + Vec2{100, 0});
    t.Frame();
    t.Frame();
    Move(0, mid - Vec2{200, 0});
    Move(1, mid + Vec2{200, 0});
    t.Frame();
    EXPECT_NEAR(cam->orthographicSize, 2.5f, 1e-4f);
    EXPECT_NEAR(view->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(view->transform().position().y, 0, 1e-4f);

    // Turning the fingers 10 degrees anticlockwise turns the view 10 degrees the other way.
    const float r = ink::DegToRad(10);
    const Vec2 arm{200 * std::cos(r), -200 * std::sin(r)};  // screen y points down
    Move(0, mid - arm);
    Move(1, mid + arm);
    t.Frame();
    EXPECT_NEAR(view->transform().localRotation(), -10, 1e-2f);
    EXPECT_NEAR(cam->orthographicSize, 2.5f, 1e-3f);

    // Both fingers on one spot: no direction and no scale, and nothing breaks.
    Move(0, mid);
    Move(1, mid);
    t.Frame();
    Move(0, mid + Vec2{50, 0});
    t.Frame();
    EXPECT_TRUE(std::isfinite(cam->orthographicSize));
    EXPECT_TRUE(std::isfinite(view->transform().localRotation()));
    EXPECT_TRUE(std::isfinite(view->transform().position().x));
    EXPECT_NEAR(cam->orthographicSize, 2.5f, 1e-3f);
}

namespace {

struct Dragging : ::testing::Test
{
    inktest::TestRuntime t;
    ink::SceneObject* canvas = nullptr;

    void SetUp() override
    {
        t.scene().CreateObject("camera").AddComponent<ink::Camera>().orthographicSize = 9.6f;
        canvas = &t.scene().CreateObject("canvas");
        canvas->AddComponent<ink::Canvas>();
    }
    DragManager& Handle(ink::SceneObject& parent, Vec2 at, Vec2 size)
    {
        auto& o = t.scene().CreateObject("handle", &parent);
        o.transform().SetPosition({at, 0});
        auto& rect = o.AddComponent<ink::UIRect>();
        rect.size = size;
        rect.raycastTarget = true;
        auto& drag = o.AddComponent<DragManager>();
        drag.myCanvas = parent.GetComponent<ink::Canvas>();
        return drag;
    }
};

}  // namespace

TEST_F(Dragging, AnInterfaceElementFollowsTheFinger)
{
    DragManager& drag = Handle(*canvas, {0, 0}, {200, 200});
    const Vec2 to{300, -400};
    t.FingerDown(0, {0, 0});
    t.Frame();
    for (int i = 1; i <= 30; ++i) {
        t.FingerMove(0, to * (i / 30.0f));
        t.Frame();
    }
    EXPECT_TRUE(DragManager::IsDragging);
    t.FingerUp(0, to);
    t.Frame();
    EXPECT_FALSE(DragManager::IsDragging);
    const Vec2 at = drag.transform().position().xy();
    EXPECT_LT((at - to).Length(), 25) << at.x << "," << at.y;

    // On a world-space canvas the element follows the finger in world units.
    auto& worldCanvas = t.scene().CreateObject("world canvas");
    worldCanvas.AddComponent<ink::Canvas>().worldSpace = true;
    DragManager& worldDrag = Handle(worldCanvas, {-2, -2}, {1, 1});
    t.Drag(t.CanvasPointOfWorld({-2, -2}), t.CanvasPointOfWorld({1, 2}), 30);
    const Vec2 w = worldDrag.transform().position().xy();
    EXPECT_LT((w - Vec2{1, 2}).Length(), 0.25f) << w.x << "," << w.y;
}
