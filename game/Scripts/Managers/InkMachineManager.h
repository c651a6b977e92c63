#pragma once
// The ink machine as the game core reaches it: its gauge takes the current colour, and its
// highlight is removed before a save. Aiming and firing come with the ink machine tool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class InkMachineManager final : public ink::Component
{
    INK_COMPONENT(InkMachineManager)
  public:
    ink::Color InkGaugeColor{0, 0, 0, 0};
    bool HasHighlight = false;

    void InkColor();
    void TurnOffHighlight() { HasHighlight = false; }
};

}  // namespace game
