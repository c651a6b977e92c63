#pragma once
// Pans, turns and zooms a view with the fingers: one finger pans the object it sits on, two
// fingers pan, turn it and zoom the main camera around the point between them.
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class TouchCamera final : public ink::Component
{
    INK_COMPONENT(TouchCamera)
  public:
    std::array<std::optional<ink::Vec2>, 2> oldTouchPositions;
    ink::Vec2 oldTouchVector;
    float oldTouchDistance = 0;

    void Update() override;

  private:
    // Adds u, turned from the object's own axes into the world's, to its world position.
    void Move(ink::Vec2 u);
};

}  // namespace game
