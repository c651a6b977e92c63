// The scenario toolkit itself: its gestures must produce the touches they promise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestRuntime.h"

using namespace ink;

namespace {

// Samples the input as game code sees it in Update.
struct Sampler : Component
{
    INK_COMPONENT(Sampler)
  public:
    struct Frame
    {
        int touches = 0;
        float distance = 0, angle = 0;  // between touch 0 and 1, in canvas orientation (y up)
        bool back = false, pressed = false;
    };
    std::vector<Frame> frames;
    void Update() override
    {
        const Input& in = ink::Input::Of(runtime());
        Frame f;
        f.touches = in.touchCount();
        f.back = in.backKeyDown();
        f.pressed = in.GetMouseButtonDown(0);
        if (in.touchCount() == 2) {
            Vec2 d = in.GetTouch(1).position - in.GetTouch(0).position;
            f.distance = d.Length() / runtime().CanvasScale();
            f.angle = RadToDeg(std::atan2(-d.y, d.x));
        }
        frames.push_back(f);
    }
};

struct Clicks : Component, IPointerClickHandler
{
    INK_COMPONENT(Clicks)
  public:
    int count = 0;
    void OnPointerClick(const PointerEvent&) override { ++count; }
};

TEST(TestRuntime, PinchAndTurnMoveTwoFingersAsAsked)
{
    inktest::TestRuntime t({540, 960});  // half size: gestures are still in canvas units
    auto& s = t.scene().CreateObject("sampler").AddComponent<Sampler>();
    t.Pinch({0, 0}, 200, 600, 4);
    ASSERT_EQ(s.frames.size(), 6u);  // press, four moves, release
    EXPECT_NEAR(s.frames[0].distance, 200, 0.5f);
    EXPECT_NEAR(s.frames[4].distance, 600, 0.5f);
    EXPECT_EQ(s.frames[5].touches, 2);  // both fingers listed as ended
    EXPECT_TRUE(s.frames[0].pressed);

    s.frames.clear();
    t.Turn({100, 100}, 300, 30, 3);
    ASSERT_EQ(s.frames.size(), 5u);
    EXPECT_NEAR(s.frames[0].angle, 0, 0.01f);
    EXPECT_NEAR(s.frames[1].angle, 10, 0.01f);
    EXPECT_NEAR(s.frames[3].angle, 30, 0.01f);
    EXPECT_NEAR(s.frames[3].distance, 300, 0.5f);
}

TEST(TestRuntime, TimeBackKeyAndTappingWorldObjects)
{
    inktest::TestRuntime t;
    auto& s = t.scene().CreateObject("sampler").AddComponent<Sampler>();
    t.AdvanceTime(0.5);
    EXPECT_EQ(s.frames.size(), 30u);
    t.AdvanceFrames(3);
    EXPECT_EQ(s.frames.size(), 33u);
    t.BackKey();
    EXPECT_TRUE(s.frames.back().back);
    t.Frame();
    EXPECT_FALSE(s.frames.back().back);

    auto& box = t.scene().CreateObject("box");
    box.transform().SetPosition({1.5f, -2, 0});
    box.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
    auto& clicks = box.AddComponent<Clicks>();
    EXPECT_THROW(t.Tap(box), std::logic_error);  // no camera to see it through
    t.scene().CreateObject("camera").AddComponent<Camera>();
    t.Tap(box);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_THROW(t.Tap(t.scene().CreateObject("bare")), std::logic_error);
}

}  // namespace
