/*
 * Queries over finished artwork: an attribute with a fallback, the extent of what is drawn, and a
 * shape by its id.
 */
#include "engine/render/VectorArt.h"

#include <algorithm>
#include <limits>

namespace ink {

std::string VectorShape::Attribute(const std::string& name, const std::string& fallback) const
{
    auto it = attributes.find(name);
    return it == attributes.end() ? fallback : it->second;
}

Rect VectorArt::Bounds() const
{
    // The minimums start at the largest float and the maximums at its negative, so the first mesh
    // replaces all four. Meshes spanning x 0 to 10 and -5 to -2 give x -5, width 15.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    bool any = false;
    for (const VectorShape& s : shapes) {
        for (const Mesh* m : {&s.fillMesh, &s.strokeMesh}) {
            if (m->positions.empty()) continue;
            Rect r = m->Bounds();
            any = true;
            minX = std::min(minX, r.x);
            minY = std::min(minY, r.y);
            maxX = std::max(maxX, r.x + r.w);
            maxY = std::max(maxY, r.y + r.h);
        }
    }
    if (!any) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

const VectorShape* VectorArt::FindById(std::string_view id) const
{
    for (const VectorShape& s : shapes)
        if (s.id == id) return &s;
    return nullptr;
}

}  // namespace ink
