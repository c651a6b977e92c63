/*
 * Joins meshes into one set of vertices and indices, and measures their extent.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace ink {

void Mesh::Append(const Mesh& other)
{
    // Taken before the inserts, since it is both the index offset and the padded uv length.
    auto base = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    if (!other.uvs.empty() || !uvs.empty()) {
        // Vertices without uvs get zeros: 4 plain plus 3 textured give 7 uvs, the first 4 zero.
        uvs.resize(base, Vec2{});
        if (other.uvs.empty())
            uvs.resize(positions.size(), Vec2{});
        else
            uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    }
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

Rect Mesh::Bounds() const
{
    if (positions.empty()) return {};
    // Inverted limits, so the first point sets all four.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (auto p : positions) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace ink
