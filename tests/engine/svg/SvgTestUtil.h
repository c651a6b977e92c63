/*
 * Measures meshes and curves with plain formulas, so tests can check geometry without listing
 * exact vertices. The mesh helpers read the index list in threes as triangles, while the curve
 * helpers work as a pair: a test samples Cubic at many t and asks DistanceToPolyline how far each
 * sample lies from the flattened points. No state is shared.
 */
#pragma once
// Geometry helpers for the SVG tests: areas, point coverage and curve distances.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/svg/Svg.h"

namespace ink::svg::testing {

inline float PolygonArea(const std::vector<Vec2>& p)
{
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return static_cast<float>(std::fabs(a) / 2);
}

// Absolute areas are summed, so triangles of opposite winding do not cancel, and overlapping ones
// count twice.
inline float MeshArea(const Mesh& m)
{
    double a = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 p = m.positions[m.indices[i]], q = m.positions[m.indices[i + 1]],
             r = m.positions[m.indices[i + 2]];
        a += std::fabs(Cross(q - p, r - p)) / 2.0;
    }
    return static_cast<float>(a);
}

// Highest alpha the mesh draws at a point (interpolated across each triangle), or -1 when no
// triangle covers it.
inline float AlphaAt(const Mesh& m, Vec2 pt)
{
    float best = -1;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
        Vec2 a = m.positions[ia], b = m.positions[ib], c = m.positions[ic];
        float det = Cross(b - a, c - a);
        // A triangle without area would divide by zero below.
        if (std::fabs(det) < 1e-9f) continue;
        float u = Cross(pt - a, c - a) / det, v = Cross(b - a, pt - a) / det, w = 1 - u - v;
        // The small negative margin keeps points on an edge from being missed through rounding.
        const float eps = -1e-5f;
        if (u < eps || v < eps || w < eps) continue;
        float alpha = w * m.ColorAt(ia).a + u * m.ColorAt(ib).a + v * m.ColorAt(ic).a;
        best = std::max(best, alpha);
    }
    return best;
}

inline float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& line, bool closed)
{
    float best = INFINITY;
    // An open line needs at least one point, as n - 1 is unsigned.
    std::size_t n = line.size(), segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Vec2 a = line[i], b = line[(i + 1) % n], ab = b - a;
        float len2 = Dot(ab, ab);
        // Clamping keeps the nearest point on the segment; a segment of zero length falls back to
        // its start.
        float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (p - (a + ab * t)).Length());
    }
    return best;
}

inline Vec2 Cubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t)
{
    float s = 1 - t;
    return p0 * (s * s * s) + p1 * (3 * s * s * t) + p2 * (3 * s * t * t) + p3 * (t * t * t);
}

}  // namespace ink::svg::testing
