/*
 * Stores a triangle list and hands each index triple to the base collider as its own three-vertex
 * ring. SetTriangles validates before it stores, so the ring builder indexes without checks.
 */
#include "engine/physics/MeshCollider.h"

#include <stdexcept>
#include <string>

namespace ink {

void MeshCollider::SetTriangles(std::vector<Vec2> positions, std::vector<uint32_t> indices)
{
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("mesh collider: " + std::to_string(indices.size()) +
                                    " indices is not a whole number of triangles");
    for (uint32_t i : indices)
        if (i >= positions.size())
            throw std::invalid_argument("mesh collider: index " + std::to_string(i) + " outside " +
                                        std::to_string(positions.size()) + " positions");
    // Nothing is assigned until both checks have passed, so a throw leaves the previous triangles
    // and the cached shape as they were.
    positions_ = std::move(positions);
    indices_ = std::move(indices);
    ShapeChanged();
}

void MeshCollider::BuildLocalRings(std::vector<geom::Ring>& out) const
{
    out.reserve(out.size() + indices_.size() / 3);
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
        out.push_back({positions_[indices_[i]], positions_[indices_[i + 1]], positions_[indices_[i + 2]]});
}

}  // namespace ink
