#pragma once
// An interface element's rectangle on the canvas. Canvas units: the reference canvas is
// 1080 x 1920, origin at its centre, y up. The rectangle is `size` around the object's world
// position, placed by `pivot` (0,0 = lower-left corner at the position, 0.5,0.5 = centred), and
// follows the object's world scale and rotation. Elements draw in hierarchy order (depth first,
// a later sibling on top) and take pointer events in the reverse of that order.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

class UIRect final : public Component
{
    INK_COMPONENT(UIRect)
  public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // Takes presses: nothing behind it gets them. Buttons, sliders and input blockers set it.
    bool raycastTarget = false;

    // The four corners in canvas units: lower-left, lower-right, upper-right, upper-left.
    std::array<Vec2, 4> WorldCorners() const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
};

// Marks the root of the interface: every UIRect below it is laid out in canvas units.
// Canvases draw after the world, in ascending sortOrder. A world-space canvas lays its elements
// out in world units instead and is seen through the main camera, so that interface elements can
// ride on a world object (a gauge on a tool the player moves); it draws and takes presses in its
// sortOrder like any other canvas.
class Canvas final : public Component
{
    INK_COMPONENT(Canvas)
  public:
    int sortOrder = 0;
    bool worldSpace = false;
};

}  // namespace ink
