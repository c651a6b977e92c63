#pragma once
// Interfaces a component implements to receive pointer events. The pointer system delivers each
// event to the components of the topmost target under the pointer that implement the interface,
// looking from the target up through its parents to the first object that has one (so a press on
// a button's label reaches the button). Positions are in screen pixels.
#include "engine/core/Math.h"

namespace ink {

class SceneObject;

struct PointerEvent
{
    int pointerId = 0;
    Vec2 position;                  // screen pixels, now
    Vec2 pressPosition;             // screen pixels, where the press began
    Vec2 delta;                     // movement since the last event of this pointer
    SceneObject* target = nullptr;  // the object the event is delivered to
};

struct IPointerDownHandler
{
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
struct IPointerUpHandler
{
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// A press and release on the same target without a drag in between.
struct IPointerClickHandler
{
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
struct IBeginDragHandler
{
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
struct IDragHandler
{
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
struct IEndDragHandler
{
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace ink
