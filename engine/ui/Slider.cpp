/*
 * Turns pointer positions into a value within the limits and shows that value through the fill and
 * the handle. A press sets the held flag, drags act only while it is set, and release or disabling
 * clears it. Pointer input goes through the normalised position to SetValue, which redraws before
 * it notifies listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Image.h"

namespace ink {

float Slider::Constrain(float v) const
{
    // Limits may be given in either order, but std::clamp needs the lower first. NaN would pass
    // through the clamp and differ from every stored value, so it becomes the lower limit.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v)
{
    float c = Constrain(v);
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v)
{
    value_ = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const
{
    // Equal limits would divide by zero. Reversed ones work: from 10 to 0, a value of 2.5 gives
    // -7.5 / -10 = 0.75.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float Slider::NormalizedFromScreen(Vec2 screen) const
{
    auto* r = gameObject().GetComponent<UIRect>();
    if (!r) return normalizedValue();
    Vec2 local = transform().InverseTransformPoint(runtime().ScreenToCanvas(screen));
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float len = vertical ? r->size.y : r->size.x;
    if (len <= 0) return normalizedValue();
    // The pivot term measures from the rectangle's edge: with length 200, pivot 0.5 and local x
    // 50, t is 150 / 200 = 0.75, or 0.25 when right to left.
    float t = vertical ? (local.y + r->pivot.y * len) / len : (local.x + r->pivot.x * len) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    return std::clamp(t, 0.0f, 1.0f);
}

void Slider::Awake()
{
    MakeRaycastTarget();
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::OnDisable()
{
    if (held_) {
        held_ = false;
        onDragEnd.Invoke();
    }
}

void Slider::UpdateVisuals()
{
    float n = normalizedValue();
    if (Image* fill = fillImage.get()) {
        fill->fillAmount = n;
        bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
        fill->fillMethod = vertical ? Image::FillMethod::Vertical : Image::FillMethod::Horizontal;
        bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
        fill->fillOrigin = reversed ? 1 : 0;
    }
    UIRect* h = handle.get();
    auto* r = gameObject().GetComponent<UIRect>();
    if (!h || !r) return;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float t = reversed ? 1 - n : n;
    // Inverse of the mapping in NormalizedFromScreen, so a handle dragged within the rectangle
    // stays level with the pointer.
    Transform& ht = h->transform();
    // Position the handle in the slider's local space, keeping its other coordinate.
    Vec2 local = transform().InverseTransformPoint(ht.position().xy());
    if (vertical)
        local.y = -r->pivot.y * r->size.y + t * r->size.y;
    else
        local.x = -r->pivot.x * r->size.x + t * r->size.x;
    Vec2 world = transform().TransformPoint(local);
    ht.SetPosition({world.x, world.y, ht.position().z});
}

void Slider::OnPointerDown(const PointerEvent& e)
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (!held_) {
        held_ = true;
        onDragBegin.Invoke();
    }
    SetNormalizedValue(NormalizedFromScreen(e.position));
}

void Slider::OnBeginDrag(const PointerEvent& e)
{
    OnDrag(e);
}

void Slider::OnDrag(const PointerEvent& e)
{
    // Losing interactability mid-press freezes the value, but the release still ends the drag.
    if (!held_ || !IsInteractable()) return;
    SetNormalizedValue(NormalizedFromScreen(e.position));
}

void Slider::OnEndDrag(const PointerEvent& e)
{
    OnDrag(e);
}

void Slider::OnPointerUp(const PointerEvent&)
{
    if (!held_) return;
    // Cleared before the event, so listeners see dragging() as false and a later OnDisable does
    // not end the press twice.
    held_ = false;
    onDragEnd.Invoke();
}

}  // namespace ink
