#pragma once
// Multiplies the alpha of everything drawn in its subtree. `interactable` false turns off buttons,
// sliders and press triggers below it; `blocksRaycasts` false lets presses pass through the
// subtree. Nested groups multiply alpha and combine the flags with "and".
#include "engine/core/Component.h"

namespace ink {

class SceneObject;

class GroupAlpha final : public Component
{
    INK_COMPONENT(GroupAlpha)
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Combined over the enabled groups on `object` and its ancestors.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace ink
