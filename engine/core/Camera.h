#pragma once
// The orthographic world camera. orthographicSize is half the height, in world units, of the world
// seen through the reference canvas (1080 x 1920, Runtime::kCanvasReference); the world keeps that
// size against the interface, so a screen that shows more canvas than the reference (a taller or a
// wider one) shows more world around it rather than stretching it. On a 9:16 screen that is half the
// visible height. Screen coordinates are pixels, origin top-left, y down.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

class Camera final : public Component
{
    INK_COMPONENT(Camera)
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    // The camera that draws the world and converts presses; the first enabled one in the scene.
    static Camera* Main(Scene& scene);

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // Width and height of the visible world area.
    Vec2 ViewSize() const;
};

}  // namespace ink
