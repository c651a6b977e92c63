/*
 * Turns pointer events into a pressed flag and click callbacks, and tints an image to match.
 * ApplyTint derives the colour afresh, with IsInteractable taking priority over the flag, on
 * whichever image Target finds at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace ink {

void Button::Awake()
{
    MakeRaycastTarget();
    ApplyTint();
}

void Button::OnDisable()
{
    // Dropping the press here keeps a re-enabled button from coming back in its pressed colour.
    pressed_ = false;
    if (Image* img = Target()) img->stateTint = Color::White();
}

Image* Button::Target() const
{
    if (Image* img = targetGraphic.get()) return img;
    return gameObject().GetComponent<Image>();
}

void Button::ApplyTint()
{
    Image* img = Target();
    if (!img) return;
    if (!IsInteractable())
        img->stateTint = disabledColor;
    else
        img->stateTint = pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&)
{
    pressed_ = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&)
{
    pressed_ = false;
    ApplyTint();
}

}  // namespace ink
