/*
 * Turns finger movement into view movement by comparing each frame's touches with those kept from
 * the last one. Update picks the gesture by finger count, and Move applies each shift. When one or
 * two fingers newly take over, their positions are only recorded, so the view does not jump.
 */
#include "game/Scripts/Camera/TouchCamera.h"

#include <algorithm>
#include <cmath>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/TouchGeometry.h"

namespace game {

namespace {
// Two fingers closer than this (pixels) give no direction and no scale to compare with.
constexpr float kMinFingerDistance = 1e-3f;
}  // namespace

void TouchCamera::Move(ink::Vec2 u)
{
    ink::Transform& own = transform();
    const float r = ink::DegToRad(own.rotation());
    const ink::Vec2 w{u.x * std::cos(r) - u.y * std::sin(r), u.x * std::sin(r) + u.y * std::cos(r)};
    own.SetPosition(own.position() + ink::Vec3(w, 0));
}

void TouchCamera::Update()
{
    const ink::Input& in = ink::Input::Of(runtime());
    ink::Camera* cam = ink::Camera::Main(scene());
    if (!cam) throw ink::EmptyReference("no main camera to zoom");
    const ink::Vec2 screen = runtime().screenSize();
    const float W = screen.x, H = screen.y;
    // The pixels the reference canvas's height takes, which the camera's size is measured against.
    const float R = ink::Runtime::kCanvasReference.y * runtime().CanvasScale();

    if (in.touchCount() == 0) {
        oldTouchPositions = {};
        return;
    }
    if (in.touchCount() == 1) {
        const ink::Vec2 now = FingerNow(in.GetTouch(0), H);
        if (oldTouchPositions[0] && !oldTouchPositions[1]) {
            // At size 5 and R 1000, a 100 pixel drag moves the object 100 * 5 / 1000 * 2 = 1 unit,
            // against the finger.
            Move((*oldTouchPositions[0] - now) * cam->orthographicSize / R * 2);
            oldTouchPositions[0] = now;
        } else {
            oldTouchPositions[0] = now;
            oldTouchPositions[1].reset();
        }
        return;
    }

    const ink::Vec2 a = FingerNow(in.GetTouch(0), H), b = FingerNow(in.GetTouch(1), H);
    if (!oldTouchPositions[1]) {
        oldTouchPositions = {a, b};
        oldTouchVector = a - b;
        oldTouchDistance = oldTouchVector.Length();
        return;
    }
    const ink::Vec2 v = a - b;
    const float L = v.Length();
    const ink::Vec2 size{W, H};
    float s = cam->orthographicSize;
    // Steps to the old midpoint between the fingers; the last Move steps back from the new one
    // with the new rotation and size, so the same world point stays under the fingers. The sum of
    // both positions already holds the factor 2.
    Move((*oldTouchPositions[0] + *oldTouchPositions[1] - size) * s / R);
    // Fingers on one spot have no direction and no scale: this frame only pans.
    if (L > kMinFingerDistance && oldTouchDistance > kMinFingerDistance) {
        const float sine = (oldTouchVector.y * v.x - oldTouchVector.x * v.y) / oldTouchDistance / L;
        ink::Transform& own = transform();
        // Rounding can push sine just past 1, where asin would give NaN.
        own.SetLocalRotation(own.localRotation() + ink::RadToDeg(std::asin(std::clamp(sine, -1.0f, 1.0f))));
        // Fingers spreading from 100 to 200 pixels halve the size, say 5 to 2.5.
        s *= oldTouchDistance / L;
        cam->orthographicSize = s;
    }
    Move((a + b - size) * -(s / R));
    oldTouchPositions = {a, b};
    oldTouchVector = v;
    oldTouchDistance = L;
}

}  // namespace game
