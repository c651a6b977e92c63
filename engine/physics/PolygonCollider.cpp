/*
 * Holds a polygon's paths and offset, and hands them to the base collider as rings with the offset
 * already added. Each setter here ends in ShapeChanged(), which tells the base of the edit.
 */
#include "engine/physics/PolygonCollider.h"

#include <stdexcept>
#include <string>

namespace ink {

void PolygonCollider::SetOffset(Vec2 o)
{
    offset_ = o;
    ShapeChanged();
}

void PolygonCollider::SetPathCount(int count)
{
    if (count < 0) throw std::invalid_argument("negative path count");
    paths_.resize(static_cast<std::size_t>(count));
    ShapeChanged();
}

// With no paths every index throws, index 0 included.
void PolygonCollider::CheckIndex(int index) const
{
    if (index < 0 || index >= pathCount())
        throw std::out_of_range("path index " + std::to_string(index) + " outside 0.." +
                                std::to_string(pathCount() - 1));
}

const std::vector<Vec2>& PolygonCollider::GetPath(int index) const
{
    CheckIndex(index);
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider::SetPath(int index, std::vector<Vec2> points)
{
    // Checked before the move, so a bad index leaves the stored paths as they were.
    CheckIndex(index);
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider::SetPaths(std::vector<std::vector<Vec2>> paths)
{
    paths_ = std::move(paths);
    ShapeChanged();
}

void PolygonCollider::BuildLocalRings(std::vector<geom::Ring>& out) const
{
    // Appends without clearing out; an empty path still gives an empty ring.
    for (auto& path : paths_) {
        geom::Ring r;
        r.reserve(path.size());
        for (Vec2 p : path) r.push_back(p + offset_);
        out.push_back(std::move(r));
    }
}

}  // namespace ink
