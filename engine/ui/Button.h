#pragma once
// A button: a click on it (press and release without a drag) runs onClick when interactable.
// Tints its target Image (the Image on its own object unless set): normal, pressed while held,
// disabled when not interactable.
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace ink {

class Image;

class Button final : public Selectable,
                     public IPointerClickHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler
{
    INK_COMPONENT(Button)
  public:
    Ref<Image> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    UIEvent<> onClick;

    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

    void OnPointerClick(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    bool pressed() const { return pressed_; }
    void ApplyTint();

  private:
    Image* Target() const;
    bool pressed_ = false;
};

}  // namespace ink
