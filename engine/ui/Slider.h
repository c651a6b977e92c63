#pragma once
// A slider along its UIRect (left to right, or bottom to top). A press or drag sets the value from
// the pointer position; onValueChanged runs when the value changes; onDragBegin / onDragEnd run
// when a press on it begins and ends. The fill Image's fillAmount and the handle's position show
// the value.
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace ink {

class Image;
class UIRect;

class Slider final : public Selectable,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler
{
    INK_COMPONENT(Slider)
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<Image> fillImage;  // its fillAmount follows the normalised value
    Ref<UIRect> handle;    // a child moved along the slider's rect
    UIEvent<float> onValueChanged;
    UIEvent<> onDragBegin;
    UIEvent<> onDragEnd;

    float value() const { return value_; }
    // Clamps (and rounds for wholeNumbers); runs onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + n * (maxValue - minValue)); }

    // The normalised position (0..1) of a screen point along the slider.
    float NormalizedFromScreen(Vec2 screen) const;

    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }
    void LateUpdate() override { UpdateVisuals(); }
    void OnDisable() override;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    bool dragging() const { return held_; }
    void UpdateVisuals();

  private:
    float Constrain(float v) const;
    float value_ = 0;
    bool held_ = false;
};

}  // namespace ink
