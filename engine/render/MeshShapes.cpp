#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace ink {

Mesh MakeRectMesh(Rect r, Color color)
{
    Mesh m;
    m.positions = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    m.ColorAll(color);
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

Mesh MakeDiscMesh(Vec2 c, float radius, int segments, Color color)
{
    segments = std::max(segments, 3);
    Mesh m;
    m.positions.push_back(c);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        m.positions.push_back(c + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    m.ColorAll(color);
    for (int i = 0; i < segments; ++i)
        m.indices.insert(m.indices.end(), {0u, uint32_t(1 + i), uint32_t(1 + (i + 1) % segments)});
    return m;
}

Mesh MakeRingMesh(Vec2 c, float radius, float width, int segments, Color color, float fringe)
{
    segments = std::max(segments, 3);
    Color clear{color.r, color.g, color.b, 0};
    // Bands from the inside out; each band has one ring of vertices.
    std::vector<std::pair<float, Color>> bands;
    float inner = std::max(radius - width / 2, 0.0f), outer = radius + width / 2;
    if (fringe > 0) bands.push_back({std::max(inner - fringe, 0.0f), clear});
    bands.push_back({inner, color});
    bands.push_back({outer, color});
    if (fringe > 0) bands.push_back({outer + fringe, clear});
    Mesh m;
    for (auto& [r, col] : bands)
        for (int i = 0; i < segments; ++i) {
            float a = 2 * kPi * i / segments;
            m.AddVertex(c + Vec2{std::cos(a), std::sin(a)} * r, col);
        }
    for (uint32_t b = 0; b + 1 < bands.size(); ++b)
        for (int i = 0; i < segments; ++i) {
            uint32_t a0 = b * segments + i, a1 = b * segments + (i + 1) % segments;
            uint32_t b0 = a0 + segments, b1 = a1 + segments;
            m.indices.insert(m.indices.end(), {a0, a1, b1, a0, b1, b0});
        }
    return m;
}

}  // namespace ink
