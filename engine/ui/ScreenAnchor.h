#pragma once
// Screens of every shape. Interfaces are laid out on the 1080 x 1920 reference canvas; a screen of
// another shape is drawn with the reference's width matched (a taller screen) or its height matched
// (a wider one), the reference centred, so the screen shows more canvas than the reference in one
// direction (Runtime::CanvasExtent). What an element does with that room is said by a ScreenAnchor:
//
//   follow  per axis, where the element goes as a fraction of the extra half-extent: -1 keeps its
//           distance to the left (bottom) edge, 1 to the right (top) edge, 0 stays with the centre
//           (fractions in between share the room out, as three bands filling a screen do)
//   grow    per axis, the share of the extra extent added to its rectangle's size: 1 spans all of
//           it (a backdrop, a bar along an edge)
//
// An element without one moves with its parent. Anchors are applied as layout shifts of the
// transforms (Transform::layoutShift), in canvas units, and as growth of the rectangles, so local
// positions, the tweens that move them and the places kept in other objects keep their meaning.
// The root of every screen-space canvas takes the size of the whole screen. World-space canvases
// are left alone. The layout is the runtime's from its first anchor on (ScreenLayout::Of): a
// runtime that never had one lays nothing out.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

class Runtime;
class SceneObject;

class ScreenAnchor final : public Component
{
    INK_COMPONENT(ScreenAnchor)
  public:
    Vec2 follow{0, 0};
    Vec2 grow{0, 0};
    // Made by ReparentInLayout for an element that took its place from its old parent's anchor;
    // it goes again when the element returns under a parent that moves it the same way.
    bool carried = false;
    // What the last layout added to the rectangle's size (local units), so that another screen
    // size changes it by the difference only. Copied with the object, with the size it went into.
    Vec2 grown{0, 0};

    void Awake() override;
};

// Gives `object` an anchor (or changes the one it has).
ScreenAnchor& AnchorTo(SceneObject& object, Vec2 follow, Vec2 grow = {0, 0});
// An element that covers the whole screen, whatever its shape: a backdrop, a dimmed cover.
inline ScreenAnchor& SpanScreen(SceneObject& object)
{
    return AnchorTo(object, {0, 0}, {1, 1});
}

// Where the anchors put things for the runtime's screen. Apply is cheap when neither the screen's
// size nor the scene's structure changed since the last time.
class ScreenLayout
{
  public:
    // The runtime's layout, made by its first anchor (AnchorTo, or an anchored element's creation)
    // and run as the runtime's Layout stage from then on (Runtime::LayOutInterface).
    static ScreenLayout& Of(Runtime& runtime);
    void Apply(Runtime& runtime);
    // Lays everything out again at the next Apply (an anchor's values were changed in place).
    void Invalidate() { valid_ = false; }

  private:
    bool valid_ = false;
    Vec2 extent_{0, 0};
    uint64_t structure_ = 0;
    int loads_ = -1;
};

// How far the layout moved an object from where the reference canvas has it (canvas units): the
// sum of the layout shifts along its chain of parents.
Vec2 LayoutDisplacement(const SceneObject& object);

// Moves `object` under `parent` (the root when null) where it stands on the screen, keeping what
// the screen's shape does to it: an element that kept to an edge through its old parent keeps to it
// under the new one (it carries an anchor of its own for as long as it needs one), and its local
// position stays the one the reference canvas gives it. For lifting a control onto another layer
// and putting it back.
void ReparentInLayout(Runtime& runtime, SceneObject& object, SceneObject* parent);

// The reference canvas point where a press aimed at `reference` on the 1080 x 1920 canvas lands on
// this screen: a point on an interface element that the layout moved (one anchored to an edge)
// moves with it, any other point (the world, elements that stay with the centre) stays. The
// element is found as presses find it, among the rectangles as the reference canvas lays them out.
// Canvas units, origin at the centre, y up.
Vec2 FollowLayout(Runtime& runtime, Vec2 reference);

}  // namespace ink
