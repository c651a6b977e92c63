#pragma once
// Runs callbacks when a press on its object begins and when that press ends (released anywhere),
// for controls that act while held. Makes its object a press target.
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace ink {

class PressTrigger final : public Selectable, public IPointerDownHandler, public IPointerUpHandler
{
    INK_COMPONENT(PressTrigger)
  public:
    UIEvent<> onPressBegin;
    UIEvent<> onPressEnd;

    void Awake() override { MakeRaycastTarget(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    bool held() const { return held_; }

  private:
    bool held_ = false;
};

}  // namespace ink
