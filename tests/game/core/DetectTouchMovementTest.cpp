// How two fingers turn between frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "game/Scripts/DetectTouchMovement.h"

using game::DetectTouchMovement;

namespace {

constexpr float kHeight = 1920;

// A screen point (y down) of a point given with y up.
ink::Vec2 Screen(ink::Vec2 up)
{
    return {up.x, kHeight - up.y};
}
ink::Vec2 OnCircle(ink::Vec2 centre, float radius, float degrees)
{
    const float r = ink::DegToRad(degrees);
    return centre + ink::Vec2{std::cos(r), std::sin(r)} * radius;
}

// Two fingers go down one frame and move the next; the second frame is measured.
void TwoFrames(ink::Input& in, ink::Vec2 a0, ink::Vec2 b0, ink::Vec2 a1, ink::Vec2 b1)
{
    in.PushTouchDown(0, Screen(a0));
    in.PushTouchDown(1, Screen(b0));
    in.BeginFrame();
    if (a1 != a0) in.PushTouchMove(0, Screen(a1));
    if (b1 != b0) in.PushTouchMove(1, Screen(b1));
    in.BeginFrame();
    DetectTouchMovement::Calculate(in, kHeight);
}

}  // namespace

TEST(DetectTouchMovement, AngleIsMeasuredAnticlockwiseFromTheXAxis)
{
    struct Case
    {
        ink::Vec2 to;
        float degrees;
    };
    const Case cases[] = {{{1, 0}, 0},    {{0, 1}, 90},   {{-1, 0}, 180},       {{0, -1}, 270},
                          {{1, -1}, 315}, {{-1, 1}, 135}, {{3, 4}, 53.130102f}, {{0, 0}, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DetectTouchMovement::Angle({10, 10}, ink::Vec2{10, 10} + c.to), c.degrees, 1e-3f)
            << c.to.x << "," << c.to.y;
    }
}

TEST(DetectTouchMovement, TurnIsTheShortestWayRoundTimesTen)
{
    struct Case
    {
        const char* name;
        float from, to;  // direction of the line from finger 0 to finger 1, degrees
        float delta;
    };
    const Case cases[] = {
        {"three degrees anticlockwise", 20, 23, 30},
        {"three degrees clockwise", 20, 17, -30},
        {"across zero, anticlockwise", 359, 1, 20},
        {"across zero, clockwise", 1, 359, -20},
        {"170 degrees anticlockwise", 10, 180, 1700},
        {"190 degrees anticlockwise is 170 clockwise", 10, 200, -1700},
    };
    const ink::Vec2 centre{540, 900};
    for (const Case& c : cases) {
        ink::Input in;
        // Both fingers move: each goes round the centre.
        TwoFrames(in, OnCircle(centre, -150, c.from), OnCircle(centre, 150, c.from),
                  OnCircle(centre, -150, c.to), OnCircle(centre, 150, c.to));
        EXPECT_NEAR(DetectTouchMovement::turnAngleDelta, c.delta, 0.02f) << c.name;
        EXPECT_NEAR(std::fmod(DetectTouchMovement::turnAngle + 360, 360), std::fmod(c.to + 360, 360), 0.01f)
            << c.name;
        // The fingers stay 300 pixels apart.
        EXPECT_NEAR(DetectTouchMovement::pinchDistanceDelta, 0, 1e-3f) << c.name;
    }
}

TEST(DetectTouchMovement, NothingIsMeasuredUnlessBothOfTwoFingersMove)
{
    {
        ink::Input in;  // finger 1 holds still
        TwoFrames(in, {400, 900}, {700, 900}, {400, 950}, {700, 900});
        EXPECT_EQ(DetectTouchMovement::turnAngleDelta, 0);
        EXPECT_EQ(DetectTouchMovement::turnAngle, 0);
        EXPECT_EQ(DetectTouchMovement::pinchDistance, 0);
    }
    {
        ink::Input in;  // a third finger
        in.PushTouchDown(2, {100, 100});
        TwoFrames(in, {400, 900}, {700, 900}, {400, 950}, {700, 850});
        EXPECT_EQ(DetectTouchMovement::turnAngleDelta, 0);
    }
    {
        ink::Input in;  // spreading along the line: distance changes, the direction does not
        TwoFrames(in, {400, 900}, {700, 900}, {350, 900}, {750, 900});
        EXPECT_EQ(DetectTouchMovement::turnAngleDelta, 0);
        EXPECT_EQ(DetectTouchMovement::turnAngle, 0);
        EXPECT_FLOAT_EQ(DetectTouchMovement::pinchDistance, 400);
        EXPECT_FLOAT_EQ(DetectTouchMovement::pinchDistanceDelta, 100);
    }
}
