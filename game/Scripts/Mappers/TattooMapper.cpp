/*
 * Looks up a design's template object by scanning the category records in order and indexing into
 * the first match.
 */
#include "game/Scripts/Mappers/TattooMapper.h"

#include <stdexcept>
#include <string>

namespace game {

ink::SceneObject* TattooMapper::ReturnPrefab(CategoryID CurrentCategory, int TattooIndex) const
{
    for (const auto& record : TattooPrefabs) {
        if (record.Category != CurrentCategory) continue;
        // Checked only once the category matches, so an unknown category gives nullptr whatever
        // the index is.
        if (TattooIndex < 0 || TattooIndex >= static_cast<int>(record.TattooPrefabs.size()))
            throw std::out_of_range("TattooMapper: no design " + std::to_string(TattooIndex) +
                                    " in category " + std::to_string(static_cast<int>(CurrentCategory)));
        return &*record.TattooPrefabs[TattooIndex];
    }
    return nullptr;
}

}  // namespace game
