#pragma once
// Draws the world renderers of its object's subtree (the object's own included) as one picture:
// they are sorted among themselves as usual, and the group as a whole takes its place among the
// other world renderers by its own sortingLayer, sortingOrder and depth. The draw context keeps the
// picture: a member taking another plain colour repaints only that member's pixels, and while the
// group moves, turns or scales as a whole its kept picture is drawn transformed, then drawn sharp
// again once it holds still. Groups do not nest: a renderer belongs to its nearest group.
#include <string>

#include "engine/core/Component.h"

namespace ink {

class RenderGroup final : public Component
{
    INK_COMPONENT(RenderGroup)
  public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

}  // namespace ink
