#pragma once
// Triangle meshes as the renderer draws them: positions in the owner's local space, a colour per
// vertex (multiplied by the renderer's material colour), indices in triples.
//
// The colours are a table and a 16-bit index per vertex: a mesh has a handful of them (a shape's
// one, with a transparent second along its anti-aliasing fringe), so this takes an eighth of the
// memory of a colour per vertex, and a draw tints each colour of the table once.
#include <cstdint>
#include <vector>

#include "engine/core/IndexList.h"
#include "engine/core/Math.h"

namespace ink {

struct Mesh
{
    std::vector<Vec2> positions;
    std::vector<Color> palette;        // the mesh's colours, each once
    std::vector<uint16_t> colorIndex;  // per vertex, into palette; empty: every vertex white
    std::vector<Vec2> uvs;             // empty, or same length as positions (textured meshes)
    IndexList indices;

    bool empty() const { return indices.empty(); }
    bool HasColors() const { return !colorIndex.empty() && colorIndex.size() == positions.size(); }
    Color ColorAt(std::size_t vertex) const { return palette[colorIndex[vertex]]; }

    // A vertex of this colour; returns its index.
    uint32_t AddVertex(Vec2 position, Color color);
    // Every vertex (there are now) this colour.
    void ColorAll(Color color);
    // One colour per vertex, in order.
    void SetColors(const std::vector<Color>& perVertex);
    std::vector<Color> Colors() const;  // one per vertex (white when the mesh has none)
    // The slot of `color` in the table, added when new (colours compare by their bits). Throws
    // std::length_error past 65 536 colours.
    uint16_t ColorSlot(Color color);

    void Append(const Mesh& other);  // concatenates, offsetting indices
    Rect Bounds() const;             // local-space bounds of the positions
};

}  // namespace ink
