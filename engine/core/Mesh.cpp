/*
 * Builds and joins meshes whose vertex colours are slots in a palette. AddVertex, SetColors and
 * Append get their slots from ColorSlot, which reuses a matching entry before adding one. An empty
 * colorIndex means white throughout, so AddVertex and Append first write white for the earlier
 * vertices when colours come in, keeping colorIndex in step with positions.
 */
#include "engine/core/Mesh.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace ink {
namespace {

bool SameBits(const Color& a, const Color& b)
{
    return std::memcmp(&a, &b, sizeof(Color)) == 0;
}

}  // namespace

uint16_t Mesh::ColorSlot(Color color)
{
    // From the newest: a mesh is built shape by shape, so the colour asked for is most often the
    // last one added.
    for (std::size_t i = palette.size(); i-- > 0;)
        if (SameBits(palette[i], color)) return static_cast<uint16_t>(i);
    // Slots run from 0 to 65535, so a palette of 65536 entries is full; one more would wrap to
    // slot 0.
    if (palette.size() > std::numeric_limits<uint16_t>::max())
        throw std::length_error("a mesh with more than 65536 colours");
    palette.push_back(color);
    return static_cast<uint16_t>(palette.size() - 1);
}

uint32_t Mesh::AddVertex(Vec2 position, Color color)
{
    // A mesh that had no colours was white throughout.
    if (colorIndex.size() < positions.size()) colorIndex.resize(positions.size(), ColorSlot(Color::White()));
    positions.push_back(position);
    colorIndex.push_back(ColorSlot(color));
    return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::ColorAll(Color color)
{
    // The palette shrinks to this one colour, which makes slot 0 right for every vertex.
    palette.assign(1, color);
    colorIndex.assign(positions.size(), 0);
}

void Mesh::SetColors(const std::vector<Color>& perVertex)
{
    // Old slots mean nothing once the palette is emptied, so both go together. Pass one colour per
    // position: with another count HasColors() is false and the mesh reads as white.
    palette.clear();
    colorIndex.clear();
    colorIndex.reserve(perVertex.size());
    for (const Color& c : perVertex) colorIndex.push_back(ColorSlot(c));
}

std::vector<Color> Mesh::Colors() const
{
    std::vector<Color> out;
    out.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        out.push_back(HasColors() ? ColorAt(i) : Color::White());
    return out;
}

void Mesh::Append(const Mesh& other)
{
    // Taken before positions grow, as it offsets the new indices: with 4 vertices here, the other
    // mesh's index 2 becomes 6.
    auto base = static_cast<uint32_t>(positions.size());
    if (HasColors() || other.HasColors()) {
        if (colorIndex.size() < base) colorIndex.resize(base, ColorSlot(Color::White()));
        // Translates the other palette's slots into this one's, with one search per colour instead
        // of one per vertex. If its slot 0 is a colour held here in slot 3, slots[0] is 3.
        std::vector<uint16_t> slots(other.palette.size());
        for (std::size_t k = 0; k < other.palette.size(); ++k) slots[k] = ColorSlot(other.palette[k]);
        const uint16_t white = other.HasColors() ? 0 : ColorSlot(Color::White());
        for (std::size_t i = 0; i < other.positions.size(); ++i)
            colorIndex.push_back(other.HasColors() ? slots[other.colorIndex[i]] : white);
    }
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    if (!other.uvs.empty() || !uvs.empty()) {
        // Pads this mesh's vertices with zero uvs first, so that the appended ones line up with
        // their positions.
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
    // The limits start inside out, so the first point replaces all four.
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
