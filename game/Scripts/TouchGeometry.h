#pragma once
// Finger geometry shared by the gestures. Positions are taken with y pointing up from the
// screen's lower-left corner, so that angles turn anticlockwise as the player sees them, the way
// the world's y axis points.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace game {

inline ink::Vec2 FingerNow(const ink::Touch& t, float screenHeight)
{
    return {t.position.x, screenHeight - t.position.y};
}

// Where the finger was at the previous frame: its position minus its movement this frame.
inline ink::Vec2 FingerBefore(const ink::Touch& t, float screenHeight)
{
    return {t.position.x - t.deltaPosition.x, screenHeight - (t.position.y - t.deltaPosition.y)};
}

inline bool FingerMoved(const ink::Touch& t)
{
    return t.phase == ink::TouchPhase::Moved;
}

inline bool FingerEnded(const ink::Touch& t)
{
    return t.phase == ink::TouchPhase::Ended || t.phase == ink::TouchPhase::Canceled;
}

// The distance between two fingers now minus the distance a frame before (pixels).
inline float PinchGrowth(const ink::Touch& a, const ink::Touch& b)
{
    const float now = (a.position - b.position).Length();
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
    return now - before;
}

// Movements towards a target (drags, pinch scaling, zoom) cover this fraction of the remaining way
// in a frame, so the approach takes about the same time at any frame rate.
inline float ApproachFraction(float frameDuration)
{
    return std::clamp(frameDuration * 30.0f, 0.0f, 1.0f);
}

inline ink::Vec3 Approach(ink::Vec3 from, ink::Vec3 to, float t)
{
    return from + (to - from) * t;
}

}  // namespace game
