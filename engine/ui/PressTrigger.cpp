#include "engine/ui/PressTrigger.h"

namespace ink {

void PressTrigger::OnPointerDown(const PointerEvent&)
{
    if (!isActiveAndEnabled() || !IsInteractable() || held_) return;
    held_ = true;
    onPressBegin.Invoke();
}

void PressTrigger::OnPointerUp(const PointerEvent&)
{
    if (!held_) return;
    held_ = false;
    onPressEnd.Invoke();
}

void PressTrigger::OnDisable()
{
    // A press that began must end even when its object goes away mid-press.
    if (held_) {
        held_ = false;
        onPressEnd.Invoke();
    }
}

}  // namespace ink
