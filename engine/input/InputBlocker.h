#pragma once
// Stops presses from reaching anything drawn behind this interface element (dim overlays, dialog
// backdrops). It makes the UIRect beside it a press target (the object must have one); with no
// handler on it or its parents the press simply ends there.
#include "engine/core/Component.h"

namespace ink {

class InputBlocker final : public Component
{
    INK_COMPONENT(InputBlocker)
  public:
    void Awake() override;
};

}  // namespace ink
