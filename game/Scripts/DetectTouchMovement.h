#pragma once
// Measures how two fingers turn (and spread) between frames. The values are shared and
// recomputed on every Calculate().
#include "engine/core/Math.h"

namespace ink {
class Input;
}

namespace game {

class DetectTouchMovement
{
  public:
    static constexpr float pinchTurnRatio = 10;
    static constexpr float minTurnAngle = 0;
    static constexpr float pinchRatio = 1;
    static constexpr float minPinchDistance = 0;
    static constexpr float panRatio = 1;
    static constexpr float minPanDistance = 0;

    static float turnAngleDelta;      // degrees, times pinchTurnRatio
    static float turnAngle;           // degrees, direction from finger 0 to finger 1
    static float pinchDistanceDelta;  // pixels
    static float pinchDistance;       // pixels

    // From the running game's touches.
    static void Calculate();
    static void Calculate(const ink::Input& input, float screenHeight);

    // Direction of pos2 - pos1 in degrees, 0 to 360, anticlockwise from the positive x axis.
    static float Angle(ink::Vec2 pos1, ink::Vec2 pos2);
};

}  // namespace game
