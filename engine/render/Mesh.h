#pragma once
// Triangle meshes as the renderer draws them: positions in the owner's local space, one colour per
// vertex (multiplied by the renderer's material colour), indices in triples.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace ink {

struct Mesh
{
    std::vector<Vec2> positions;
    std::vector<Color> colors;  // same length as positions
    std::vector<Vec2> uvs;      // empty, or same length as positions (textured meshes)
    std::vector<uint32_t> indices;

    bool empty() const { return indices.empty(); }
    void Append(const Mesh& other);  // concatenates, offsetting indices
    Rect Bounds() const;             // local-space bounds of the positions
};

}  // namespace ink
