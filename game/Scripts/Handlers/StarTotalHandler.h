#pragma once
// The player's total of stars ("TotalStars") on a label, read each time the label comes on screen:
// the freestyle categories open by it, so their page shows it beside the stars each one asks for.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

class StarTotalHandler final : public ink::Component
{
    INK_COMPONENT(StarTotalHandler)
  public:
    ink::Ref<ink::TextLabel> TotalText;

    void OnEnable() override;
};

}  // namespace game
