/*
 * Finds a layer's position by linear search, remembering unknown names so that each is logged
 * once.
 */
#include "engine/render/SortingLayers.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace ink {

int SortingLayerIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kSortingLayers.size(); ++i)
        if (kSortingLayers[i] == name) return static_cast<int>(i);
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Log::Error("unknown sorting layer \"" + std::string(name) + "\"; drawn as \"Default\"");
    // The index of "Default" in kSortingLayers; it must follow if the layers are reordered.
    return 1;
}

}  // namespace ink
