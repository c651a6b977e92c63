#pragma once
// Drags an interface element with one finger, easing towards the finger every drag event.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace ink {
class Camera;
class Canvas;
class Transform;
}  // namespace ink

namespace game {

class DragManager final : public ink::Component, public ink::IDragHandler, public ink::IEndDragHandler
{
    INK_COMPONENT(DragManager)
  public:
    ink::Ref<ink::Transform> myTrans;
    ink::Ref<ink::Canvas> myCanvas;
    // The camera a world-space canvas is seen through; the main camera when empty. A screen
    // canvas needs none.
    ink::Ref<ink::Camera> OverlayCamera;
    static bool IsDragging;

    void Start() override;
    void OnDrag(const ink::PointerEvent& eventData) override;
    void OnEndDrag(const ink::PointerEvent& eventData) override { OnDragEnd(eventData); }
    void OnDragEnd(const ink::PointerEvent& eventData);
};

}  // namespace game
