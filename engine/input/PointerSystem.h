#pragma once
// Turns touches into pointer events (press, release, click, begin-drag, drag, end-drag) for the
// topmost target under each finger. Interface elements come first, found the way canvases draw:
// top-level canvases by ascending sortOrder (equal orders in creation order; a canvas inside
// another is part of its tree), each tree depth first with a later sibling on top. Every UIRect
// with raycastTarget counts, except below a GroupAlpha that lets presses through; a world-space
// canvas is searched at the world point under the finger. Then the world: the first collider at the point (in
// the physics query's order) seen through the main camera.
//
// An event goes to the handler components of the target object, or else of its nearest ancestor
// that has one. A target without any handler still takes the press (an input blocker), so nothing
// behind it is reached. A click is a press and release over the same click handler with no drag
// in between; once a finger moves past the drag threshold the nearest drag handler gets
// begin-drag, drag events while it moves, and end-drag when it lifts. Handler calls run inside the
// failure guard.
#include <map>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/CanvasOrder.h"

namespace ink {

class Runtime;
struct Touch;

class PointerSystem
{
  public:
    // Drag threshold in screen pixels where the reference canvas is drawn at its own size; scaled with
    // the canvas, so a finger moves as far on the interface before a drag starts on any screen.
    static constexpr float kReferenceDragThreshold = 10.0f;

    explicit PointerSystem(Runtime& runtime);
    // The runtime's pointer events, made on first use together with its input (Input::Of).
    static PointerSystem& Of(Runtime& runtime);
    void Process();  // once per frame, after Input::BeginFrame

    float DragThresholdPixels() const;

    // The topmost interface element taking presses at a screen point, or nullptr.
    SceneObject* InterfaceTargetAt(Vec2 screenPos) const;
    // The press target at a screen point: the interface element, else the first world collider.
    SceneObject* TargetAt(Vec2 screenPos) const;
    bool IsPointerOverInterface(Vec2 screenPos) const { return InterfaceTargetAt(screenPos) != nullptr; }
    // Some finger listed this frame (pressed, held or just lifted) is over an interface element.
    bool IsPointerOverInterface() const;

    // A finger is being dragged (its drag handler got begin-drag and not yet end-drag).
    bool IsDragging(int pointerId) const;

  private:
    struct Press
    {
        Vec2 pressPosition;
        Vec2 lastPosition;
        Ref<SceneObject> target;  // what was under the finger
        Ref<SceneObject> downHandler;
        Ref<SceneObject> upHandler;  // chosen at the press: the release goes where the press went
        Ref<SceneObject> clickHandler;
        Ref<SceneObject> dragHandler;
        bool dragging = false;
        bool clickEligible = true;
    };
    void Begin(const Touch& t);
    void Move(const Touch& t, Press& p);
    void End(const Touch& t, Press& p, bool canceled);

    Runtime* runtime_;
    std::map<int, Press> presses_;
    // The interface trees in drawing order, kept until the scene's structure changes: a press
    // is looked up from the top of that list down, not by walking the scene.
    mutable CanvasOrder order_;
};

}  // namespace ink
