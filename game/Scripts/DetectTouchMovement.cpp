/*
 * Compares the present and previous positions of two fingers and leaves the pinch and turn in
 * shared static values. Each Calculate starts from zero, so readers see zeros unless exactly two
 * fingers are down and both pass FingerMoved.
 */
#include "game/Scripts/DetectTouchMovement.h"

#include <algorithm>
#include <cmath>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/TouchGeometry.h"

namespace game {

float DetectTouchMovement::turnAngleDelta = 0;
float DetectTouchMovement::turnAngle = 0;
float DetectTouchMovement::pinchDistanceDelta = 0;
float DetectTouchMovement::pinchDistance = 0;

void DetectTouchMovement::Calculate()
{
    ink::Runtime& rt = CurrentRuntime();
    Calculate(ink::Input::Of(rt), rt.screenSize().y);
}

void DetectTouchMovement::Calculate(const ink::Input& input, float screenHeight)
{
    turnAngleDelta = turnAngle = 0;
    pinchDistanceDelta = pinchDistance = 0;
    if (input.touchCount() != 2) return;
    const ink::Touch& touch1 = input.GetTouch(0);
    const ink::Touch& touch2 = input.GetTouch(1);
    if (!FingerMoved(touch1) || !FingerMoved(touch2)) return;

    const ink::Vec2 now1 = FingerNow(touch1, screenHeight), now2 = FingerNow(touch2, screenHeight);
    const ink::Vec2 before1 = FingerBefore(touch1, screenHeight),
                    before2 = FingerBefore(touch2, screenHeight);

    pinchDistance = (now1 - now2).Length();
    const float previousDistance = (before1 - before2).Length();
    pinchDistanceDelta = pinchDistance - previousDistance;
    if (std::fabs(pinchDistanceDelta) > minPinchDistance) {
        pinchDistanceDelta *= pinchRatio;
    } else {
        // An unchanged distance clears pinchDistance too, so 0 here does not mean that the fingers
        // touch.
        pinchDistance = pinchDistanceDelta = 0;
    }

    turnAngle = Angle(now1, now2);
    const float previousTurn = Angle(before1, before2);
    // The signed smallest way round from the previous direction, in (-180, 180].
    float d = turnAngle - previousTurn;
    // Wraps into 0 to 360 first: from 350 to 10 degrees d is -340, floor gives -1, and d becomes
    // 20.
    d -= 360.0f * std::floor(d / 360.0f);
    if (d > 180.0f) d -= 360.0f;
    turnAngleDelta = d;
    if (std::fabs(turnAngleDelta) > minTurnAngle) {
        turnAngleDelta *= pinchTurnRatio;
    } else {
        turnAngle = turnAngleDelta = 0;
    }
}

float DetectTouchMovement::Angle(ink::Vec2 pos1, ink::Vec2 pos2)
{
    const ink::Vec2 v = pos2 - pos1;
    const float length = v.Length();
    // Coinciding points have no direction, and dividing by their length would fail.
    if (length < 1e-15f) return 0;
    const float unsignedAngle = ink::RadToDeg(std::acos(std::clamp(v.x / length, -1.0f, 1.0f)));
    // acos only covers 0 to 180, so downward directions are mirrored: straight down gives 90,
    // returned as 270.
    return v.y < 0 ? 360.0f - unsignedAngle : unsignedAngle;
}

}  // namespace game
