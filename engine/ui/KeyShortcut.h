#pragma once
// A keyboard shortcut for the Button on the same object: when its key goes down with exactly its
// modifiers, the button is clicked, but only where a press could click it: the button is shown,
// interactable and not covered by another element at its centre (a dialog over it, say).
#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace ink {

class KeyShortcut final : public Component
{
    INK_COMPONENT(KeyShortcut)
  public:
    int key = 0;  // a lower-case letter or digit
    unsigned modifiers = kNoModifier;

    void Update() override;
};

}  // namespace ink
