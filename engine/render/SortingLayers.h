#pragma once
// The world's sorting layers, back to front. A renderer names its layer; the layer decides first,
// then the renderer's sortingOrder, then its depth.
#include <array>
#include <string_view>

namespace ink {

inline constexpr std::array<std::string_view, 6> kSortingLayers = {
    "Background", "Default", "Body", "Tattoo", "Foreground", "Tools",
};

// Index into kSortingLayers; an unknown name logs one error per name and sorts as "Default".
int SortingLayerIndex(std::string_view name);

}  // namespace ink
