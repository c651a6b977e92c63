/*
 * Turns a key press into a direct call of the button's onClick, without sending pointer events,
 * once the button passes the same tests a press would face.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/core/Runtime.h"
#include "engine/input/PointerSystem.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ink {

void KeyShortcut::Update()
{
    Runtime& rt = runtime();
    if (!Input::Of(rt).GetKeyDown(key, modifiers)) return;
    auto* button = gameObject().GetComponent<Button>();
    auto* rect = gameObject().GetComponent<UIRect>();
    if (!button || !rect || !button->isActiveAndEnabled() || !button->IsInteractable()) return;
    // The midpoint of two opposite corners is the centre, even when the rect is rotated.
    auto corners = rect->WorldCorners();
    SceneObject* top =
        PointerSystem::Of(rt).InterfaceTargetAt(rt.CanvasToScreen((corners[0] + corners[2]) * 0.5f));
    // A hit on a descendant, such as a caption, counts as the button.
    if (!top || !(top == &gameObject() || top->IsDescendantOf(gameObject()))) return;
    button->onClick.Invoke();
}

}  // namespace ink
