/*
 * Builds flat triangle meshes for rectangles, discs, rings and rounded shapes, and makes soft
 * edges from geometry: a thin band whose far vertices have zero alpha. Outlines are loops of
 * points in angle order. The loops of one shape have equal point counts, so point i of one faces
 * point i of the next and plain index arithmetic stitches them into quads. That ties the indices
 * to the order in which vertices are appended. The functions share no state.
 */
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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
    // Vertex 0 is the centre and the rim starts at 1. The modulo closes the fan: with 8 segments
    // the last triangle is 0, 8, 1.
    for (int i = 0; i < segments; ++i)
        m.indices.insert(m.indices.end(), {0u, uint32_t(1 + i), uint32_t(1 + (i + 1) % segments)});
    return m;
}

Mesh MakeRingMesh(Vec2 c, float radius, float width, int segments, Color color, float fringe)
{
    segments = std::max(segments, 3);
    // Keeps the colour's red, green and blue, so only the alpha changes across the fringe.
    Color clear{color.r, color.g, color.b, 0};
    // Bands from the inside out; each band has one ring of vertices.
    std::vector<std::pair<float, Color>> bands;
    // The fringe is added outside the width here: radius 10, width 2 and fringe 1 give loops at 8,
    // 9, 11 and 12. Clamping at 0 stops a thick ring from turning inside out at its centre.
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
            // The modulo wraps within one loop: with 8 segments, i = 7 on the first band joins 7
            // and 0 to 15 and 8.
            uint32_t a0 = b * segments + i, a1 = b * segments + (i + 1) % segments;
            uint32_t b0 = a0 + segments, b1 = a1 + segments;
            m.indices.insert(m.indices.end(), {a0, a1, b1, a0, b1, b0});
        }
    return m;
}

namespace {

// The convex polygon cut to the half-plane where `inside` is true, the cut edges interpolated.
template <class Inside, class Cross>
std::vector<std::pair<Vec2, float>> Cut(const std::vector<std::pair<Vec2, float>>& poly, Inside inside,
                                        Cross cross)
{
    std::vector<std::pair<Vec2, float>> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % poly.size()];
        const bool ina = inside(a.first), inb = inside(b.first);
        if (ina) out.push_back(a);
        // The ends lie on different sides of the cut line, so their coordinates across it differ
        // and `cross` never divides by zero.
        if (ina != inb) {
            const float t = cross(a.first, b.first);
            out.push_back({a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t});
        }
    }
    return out;
}

}  // namespace

Mesh MakeRoundedRectMesh(Rect r, float radius, int segments, float fringe, Color color, Rect clip)
{
    Mesh m;
    if (!(r.w > 0) || !(r.h > 0)) return m;
    // A larger radius would push the corner centres past each other.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    segments = std::max(segments, 1);
    fringe = std::max(fringe, 0.0f);
    // One outline a ring of the fringe: the inner one opaque, the outer one clear.
    auto outline = [&](float grow) {
        std::vector<Vec2> pts;
        const float rr = std::max(radius + grow, 0.0f);
        const Vec2 centres[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + radius}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= segments; ++i) {
                // Corner c sweeps a quarter turn from c * 90 degrees with both ends included,
                // giving segments + 1 points; the step to the next corner's first point is the
                // straight side.
                const float a = kPi * 0.5f * (float(c) + float(i) / float(segments));
                pts.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * rr);
            }
        return pts;
    };
    const std::vector<Vec2> inner = outline(-fringe * 0.5f), outer = outline(fringe * 0.5f);
    const Color clear{color.r, color.g, color.b, 0};
    // One positive side is enough to count as a clip, so a bar at zero width but full height is
    // cut down to no area instead of being drawn whole.
    const bool clipped = clip.w > 0 || clip.h > 0;
    if (!clipped) {
        // The body as three upright rectangles and four small corner fans, not one fan across the
        // whole card: a rasteriser walks far fewer spans a row.
        const auto n = static_cast<uint32_t>(inner.size());
        // These loops must go in first: the fans and the fringe below expect the inner one at 0 to
        // n - 1 and the outer one at n to 2n - 1.
        for (Vec2 p : inner) m.AddVertex(p, color);
        if (fringe > 0)
            for (Vec2 p : outer) m.AddVertex(p, clear);
        const float ri = std::max(radius - fringe * 0.5f, 0.0f), half = fringe * 0.5f;
        const float X0 = r.x + half, X1 = r.x + r.w - half, Y0 = r.y + half, Y1 = r.y + r.h - half;
        auto quad = [&](float x0, float y0, float x1, float y1) {
            // Drops rectangles without area: a 100 by 40 card with radius 20 has no height left
            // between its corners for the two side pieces.
            if (!(x1 > x0) || !(y1 > y0)) return;
            const uint32_t a = m.AddVertex({x0, y0}, color), b = m.AddVertex({x1, y0}, color),
                           c = m.AddVertex({x1, y1}, color), d = m.AddVertex({x0, y1}, color);
            m.indices.insert(m.indices.end(), {a, b, d, b, c, d});
        };
        quad(X0 + ri, Y0, X1 - ri, Y1);
        quad(X0, Y0 + ri, X0 + ri, Y1 - ri);
        quad(X1 - ri, Y0 + ri, X1, Y1 - ri);
        const Vec2 centres[4] = {
            {X1 - ri, Y1 - ri}, {X0 + ri, Y1 - ri}, {X0 + ri, Y0 + ri}, {X1 - ri, Y0 + ri}};
        const auto per = static_cast<uint32_t>(segments + 1);
        for (uint32_t c = 0; c < 4 && ri > 0; ++c) {
            const uint32_t centre = m.AddVertex(centres[c], color);
            // Stops at the corner's own last point, since the rectangles cover what lies between
            // corners. With 4 segments, corner 1 uses points 5 to 9.
            for (uint32_t i = 0; i + 1 < per; ++i)
                m.indices.insert(m.indices.end(), {centre, c * per + i, c * per + i + 1});
        }
        if (fringe > 0)
            for (uint32_t i = 0; i < n; ++i) {
                const uint32_t j = (i + 1) % n;
                m.indices.insert(m.indices.end(), {i, j, n + j, i, n + j, n + i});
            }
        return m;
    }
    // Clipped: the fill and each fringe quad cut to the box, the fringe's alpha carried along.
    auto cutToClip = [&](std::vector<std::pair<Vec2, float>> poly) {
        const float x0 = clip.x, x1 = clip.x + clip.w, y0 = clip.y, y1 = clip.y + clip.h;
        poly = Cut(
            poly, [&](Vec2 p) { return p.x >= x0; },
            [&](Vec2 a, Vec2 b) { return (x0 - a.x) / (b.x - a.x); });
        poly = Cut(
            poly, [&](Vec2 p) { return p.x <= x1; },
            [&](Vec2 a, Vec2 b) { return (x1 - a.x) / (b.x - a.x); });
        poly = Cut(
            poly, [&](Vec2 p) { return p.y >= y0; },
            [&](Vec2 a, Vec2 b) { return (y0 - a.y) / (b.y - a.y); });
        poly = Cut(
            poly, [&](Vec2 p) { return p.y <= y1; },
            [&](Vec2 a, Vec2 b) { return (y1 - a.y) / (b.y - a.y); });
        if (poly.size() < 3) return;
        const auto base = static_cast<uint32_t>(m.positions.size());
        for (const auto& [p, alpha] : poly) m.AddVertex(p, {color.r, color.g, color.b, color.a * alpha});
        // A convex piece stays convex through the four cuts, so a fan from its first point fills
        // it.
        for (uint32_t i = 1; i + 1 < poly.size(); ++i)
            m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
    };
    std::vector<std::pair<Vec2, float>> fill;
    for (Vec2 p : inner) fill.push_back({p, 1.0f});
    cutToClip(fill);
    if (fringe > 0)
        for (std::size_t i = 0; i < inner.size(); ++i) {
            const std::size_t j = (i + 1) % inner.size();
            // Outer points carry alpha 0, so a cut through the fringe keeps its fade: on a side
            // fading from x = 99 to 101, a clip ending at 100 leaves alpha 0.5 there.
            cutToClip({{inner[i], 1.0f}, {inner[j], 1.0f}, {outer[j], 0.0f}, {outer[i], 0.0f}});
        }
    return m;
}

Mesh MakeRoundedRimMesh(Rect r, float radius, float width, int segments, float fringe, Color color)
{
    Mesh m;
    if (!(r.w > 0) || !(r.h > 0) || !(width > 0)) return m;
    const float half = std::min(r.w, r.h) * 0.5f;
    radius = std::clamp(radius, 0.0f, half);
    segments = std::max(segments, 1);
    fringe = std::max(fringe, 0.0f);
    // The rounded rectangle's outline moved `d` inwards: its corners' centres keep their place
    // until the inset passes the radius, then the corners are square.
    auto outline = [&](float d, float alpha) {
        // Past half the shorter side, opposite edges would cross; a rim wider than that closes up
        // on the middle line instead.
        d = std::min(d, half);
        // With radius 10, d = 4 keeps the centres 10 in and leaves radius 6, while d = 12 moves
        // them 12 in with radius 0. The corner's points then coincide, but their number stays the
        // same for stitching.
        const float inset = std::max(radius, d), rr = std::max(radius - d, 0.0f);
        const Vec2 centres[4] = {{r.x + r.w - inset, r.y + r.h - inset},
                                 {r.x + inset, r.y + r.h - inset},
                                 {r.x + inset, r.y + inset},
                                 {r.x + r.w - inset, r.y + inset}};
        const Color c{color.r, color.g, color.b, color.a * alpha};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= segments; ++i) {
                const float a = kPi * 0.5f * (float(k) + float(i) / float(segments));
                m.AddVertex(centres[k] + Vec2{std::cos(a), std::sin(a)} * rr, c);
            }
    };
    // From the outside in: clear, opaque, opaque, clear (without a fringe, the two opaque ones).
    const float h = fringe * 0.5f;
    std::vector<std::pair<float, float>> loops;
    if (fringe > 0) loops.push_back({-h, 0.0f});
    loops.push_back({h, 1.0f});
    // Width 4 and fringe 2 give insets -1, 1, 3 and 5. When the fringe is wider than the rim, the
    // max keeps this loop from falling outside the one before it, and the opaque band shrinks to
    // nothing.
    loops.push_back({std::max(width - h, h), 1.0f});
    if (fringe > 0) loops.push_back({width + h, 0.0f});
    for (const auto& [d, alpha] : loops) outline(d, alpha);
    const auto n = static_cast<uint32_t>(4 * (segments + 1));
    for (uint32_t b = 0; b + 1 < loops.size(); ++b)
        for (uint32_t i = 0; i < n; ++i) {
            // a0 and a1 are neighbours on one loop, b0 and b1 the points facing them on the next
            // loop inwards.
            const uint32_t a0 = b * n + i, a1 = b * n + (i + 1) % n, b0 = a0 + n, b1 = a1 + n;
            m.indices.insert(m.indices.end(), {a0, a1, b1, a0, b1, b0});
        }
    return m;
}

}  // namespace ink
