/*
 * Combines the group settings that apply to an object by walking parent() from the object itself
 * to the root on each call, with nothing cached.
 */
#include "engine/render/GroupAlpha.h"

#include "engine/core/SceneObject.h"

namespace ink {

float GroupAlpha::EffectiveAlpha(const SceneObject& object)
{
    float a = 1;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* g = o->GetComponent<GroupAlpha>(); g && g->enabled()) a *= g->alpha;
    return a;
}

bool GroupAlpha::AllowsInteraction(const SceneObject& object)
{
    // The first enabled group that forbids it settles the answer, so a group further up cannot
    // allow it again.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* g = o->GetComponent<GroupAlpha>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

bool GroupAlpha::AllowsRaycasts(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* g = o->GetComponent<GroupAlpha>(); g && g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace ink
