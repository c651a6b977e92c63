#pragma once
// The two-finger geometry shared by everything that plays gestures (input scripts, the desktop
// stand-ins for pinch and turn, the test toolkit): two fingers `distance` apart, centred on
// `centre`, on a line at `radians` from the x axis. The first finger is on the side the angle
// points away from. The angle turns from +x towards +y of whatever space the points are in, so
// in screen pixels (y down) a positive angle turns clockwise on screen.
#include "engine/core/Math.h"

namespace ink {

struct FingerPair
{
    Vec2 first, second;
};

inline FingerPair TwoFingerPositions(Vec2 centre, float distance, float radians)
{
    Vec2 half{std::cos(radians) * distance / 2, std::sin(radians) * distance / 2};
    return {centre - half, centre + half};
}

}  // namespace ink
