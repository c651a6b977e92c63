#pragma once
// Draws a coloured outline around the TextLabel or Image on the same object: four copies of the
// element offset by effectDistance (canvas units), under it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

class Outline final : public Component
{
    INK_COMPONENT(Outline)
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{2, 2};
    bool useGraphicAlpha = true;
};

}  // namespace ink
