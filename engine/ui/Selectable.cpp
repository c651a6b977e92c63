/*
 * Decides whether a control accepts input and makes its object reachable by presses.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/UIRect.h"

namespace ink {

bool Selectable::IsInteractable() const
{
    return interactable && GroupAlpha::AllowsInteraction(gameObject());
}

void Selectable::MakeRaycastTarget()
{
    auto* r = gameObject().GetComponent<UIRect>();
    // A rectangle already there is kept; only a missing one is added.
    if (!r) r = &gameObject().AddComponent<UIRect>();
    r->raycastTarget = true;
}

}  // namespace ink
