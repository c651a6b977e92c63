#pragma once
// Hands out the template object of a design by (category, design index).
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/Scripts/Managers/CategoryManager.h"

namespace game {

// The authored designs of one category, indexed by design index.
struct TattooPrefabMapper
{
    CategoryID Category = CategoryID::None;
    std::vector<ink::Ref<ink::SceneObject>> TattooPrefabs;
};

class TattooMapper final : public ink::Component
{
    INK_COMPONENT(TattooMapper)
  public:
    std::vector<TattooPrefabMapper> TattooPrefabs;

    // The first record of the category serves every request for it. Nothing when no record has
    // the category; a design index outside the record's list throws (caller's data fault).
    ink::SceneObject* ReturnPrefab(CategoryID CurrentCategory, int TattooIndex) const;
};

}  // namespace game
