/*
 * Drives an ink::Runtime frame by frame and feeds touches into its Input. Gestures are built from
 * FingerDown, FingerMove and FingerUp, which turn canvas points into screen points and push them,
 * with a Frame after each push or pair of pushes so that the runtime steps with it. Tapping an
 * object first resolves it to a canvas point.
 */
#include "tests/support/TestRuntime.h"

#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/TwoFingers.h"
#include "engine/physics/Collider.h"
#include "engine/render/UIRect.h"

namespace inktest {

using ink::Vec2;

TestRuntime::TestRuntime(Vec2 screenSize, float dt) : runtime_(screenSize), dt_(dt)
{
    // Written as a negation so that NaN is refused too. AdvanceTime divides by this value.
    if (!(dt > 0)) throw std::invalid_argument("TestRuntime needs a positive frame duration");
}

ink::Input& TestRuntime::input()
{
    return ink::Input::Of(runtime_);
}

void TestRuntime::AdvanceFrames(int frames)
{
    for (int i = 0; i < frames; ++i) Frame();
}

// Rounds up to whole frames: at the default dt, 0.51 s is 30.6 frames, so 31 are stepped. Zero or
// negative time steps none.
void TestRuntime::AdvanceTime(double seconds)
{
    // A small slack so that 0.5 s at 60 fps is 30 frames, not 31 from rounding.
    int frames = static_cast<int>(std::ceil(seconds / dt_ - 1e-4));
    AdvanceFrames(frames);
}

Vec2 TestRuntime::CanvasPointOfWorld(Vec2 worldPoint)
{
    ink::Camera* cam = ink::Camera::Main(scene());
    if (!cam) throw std::logic_error("no main camera to see the world point through");
    return runtime_.ScreenToCanvas(cam->WorldToScreen(worldPoint));
}

Vec2 TestRuntime::CanvasPointOf(const ink::SceneObject& object)
{
    // A UIRect wins over a collider when an object has both. The mean of the four corners is the
    // centre even when the rectangle is rotated.
    if (auto* rect = object.GetComponent<ink::UIRect>()) {
        auto c = rect->WorldCorners();
        return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    }
    if (auto* col = object.GetComponent<ink::Collider>()) return CanvasPointOfWorld(col->bounds().Center());
    throw std::logic_error("'" + object.name() + "' has neither a UIRect nor a collider to tap");
}

void TestRuntime::FingerDown(int finger, Vec2 p)
{
    input().PushTouchDown(finger, ToScreen(p));
}
void TestRuntime::FingerMove(int finger, Vec2 p)
{
    input().PushTouchMove(finger, ToScreen(p));
}
void TestRuntime::FingerUp(int finger, Vec2 p)
{
    input().PushTouchUp(finger, ToScreen(p));
}

void TestRuntime::Tap(Vec2 p)
{
    FingerDown(0, p);
    Frame();
    FingerUp(0, p);
    Frame();
}

void TestRuntime::Tap(const ink::SceneObject& object)
{
    Tap(CanvasPointOf(object));
}

void TestRuntime::Drag(Vec2 from, Vec2 to, int steps)
{
    // With no steps the loop would be skipped and the finger would lift at `to` without having
    // moved there.
    if (steps < 1) steps = 1;
    FingerDown(0, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        // The cast avoids integer division, which would give 0 until the last step. From x 0 to
        // 100 in 4 steps, the moves go to 25, 50, 75 and 100.
        FingerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
        Frame();
    }
    FingerUp(0, to);
    Frame();
}

namespace {
// Canvas units are y up, so a positive angle turns anticlockwise on the canvas.
std::pair<Vec2, Vec2> FingersAt(Vec2 center, float distance, float degrees)
{
    ink::FingerPair p = ink::TwoFingerPositions(center, distance, ink::DegToRad(degrees));
    return {p.first, p.second};
}
}  // namespace

void TestRuntime::Pinch(Vec2 center, float startDistance, float endDistance, int steps)
{
    if (steps < 1) steps = 1;
    auto [a, b] = FingersAt(center, startDistance, 0);
    FingerDown(0, a);
    FingerDown(1, b);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        float d = startDistance + (endDistance - startDistance) * (static_cast<float>(i) / steps);
        // Reassigns the same a and b, so the fingers lift below exactly where the last move left
        // them.
        std::tie(a, b) = FingersAt(center, d, 0);
        FingerMove(0, a);
        FingerMove(1, b);
        Frame();
    }
    FingerUp(0, a);
    FingerUp(1, b);
    Frame();
}

void TestRuntime::Turn(Vec2 center, float distance, float degrees, int steps)
{
    if (steps < 1) steps = 1;
    auto [a, b] = FingersAt(center, distance, 0);
    FingerDown(0, a);
    FingerDown(1, b);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        // Each angle is measured from the start, not added to the last one, so rounding does not
        // build up: 90 degrees in 10 steps gives 9, 18 and so on up to 90.
        std::tie(a, b) = FingersAt(center, distance, degrees * (static_cast<float>(i) / steps));
        FingerMove(0, a);
        FingerMove(1, b);
        Frame();
    }
    FingerUp(0, a);
    FingerUp(1, b);
    Frame();
}

void TestRuntime::BackKey()
{
    input().PushBackKey();
    Frame();
}

}  // namespace inktest
