#pragma once
// Shared by Button and Slider: the interactable flag, combined with the GroupAlpha groups above.
#include "engine/core/Component.h"

namespace ink {

class Selectable : public Component
{
  public:
    bool interactable = true;
    // interactable, and no enclosing GroupAlpha forbids interaction.
    bool IsInteractable() const;

  protected:
    // Marks the object's UIRect as a press target (added when missing).
    void MakeRaycastTarget();
};

}  // namespace ink
