/*
 * Answers the geometric questions behind collider queries: whether a point is inside a set of
 * rings, where a ray meets an edge, and whether two areas touch. InsideRings combines per-ring
 * crossing or winding counts by the fill rule. AreasTouch narrows the work by bounds, then looks
 * for meeting edges, and only if there are none checks whether one area holds the other. The
 * functions keep no state, and rings are closed by wrapping the last index to the first.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <limits>

namespace ink::geom {

int Crossings(std::span<const Vec2> ring, Vec2 p)
{
    int n = static_cast<int>(ring.size()), crossings = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = ring[j], b = ring[i];
        // Half-open test: a vertex exactly at p.y counts as not above, so a ray through it is not
        // counted twice where the outline passes upward. Horizontal edges fail the test, which
        // keeps the division below from being by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) ++crossings;
        }
    }
    return crossings;
}

int Winding(std::span<const Vec2> ring, Vec2 p)
{
    int n = static_cast<int>(ring.size()), w = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = ring[j], b = ring[i];
        // Upward edges with p on their left add one, downward edges with p on their right subtract
        // one. For the square (0,0), (2,0), (2,2), (0,2) and p (1,1), only the right edge counts,
        // giving 1; reversed vertex order gives -1.
        if (a.y <= p.y) {
            if (b.y > p.y && Cross(b - a, p - a) > 0) ++w;
        } else if (b.y <= p.y && Cross(b - a, p - a) < 0) {
            --w;
        }
    }
    return w;
}

bool InsideRings(const std::vector<Ring>& rings, Vec2 p, FillRule rule)
{
    switch (rule) {
        case FillRule::EvenOdd: {
            int c = 0;
            for (auto& r : rings) c += Crossings(r, p);
            return (c & 1) != 0;
        }
        case FillRule::NonZero: {
            int w = 0;
            for (auto& r : rings) w += Winding(r, p);
            return w != 0;
        }
        // Rings are tested one by one because a sum could cancel: two overlapping triangles of
        // opposite winding give 1 - 1 = 0.
        case FillRule::AnyRing:
            for (auto& r : rings)
                if (Winding(r, p) != 0) return true;
            return false;
    }
    return false;
}

namespace {
// A box test only, so it is meaningful just for a p already known to be collinear with a and b.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}
int Sign(float v)
{
    return (v > 0) - (v < 0);
}
}  // namespace

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d)
{
    int d1 = Sign(Cross(b - a, c - a)), d2 = Sign(Cross(b - a, d - a));
    int d3 = Sign(Cross(d - c, a - c)), d4 = Sign(Cross(d - c, b - c));
    // Opposite signs on both lines mean a proper crossing. A zero means an endpoint lies on the
    // other segment's line, so the cases below check whether it is within that segment.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && OnSegment(a, b, c)) return true;
    if (d2 == 0 && OnSegment(a, b, d)) return true;
    if (d3 == 0 && OnSegment(c, d, a)) return true;
    if (d4 == 0 && OnSegment(c, d, b)) return true;
    return false;
}

float SegmentHit(Vec2 from, Vec2 delta, Vec2 c, Vec2 d)
{
    Vec2 e = d - c;
    float denom = Cross(delta, e);
    Vec2 w = c - from;
    if (denom == 0) {
        // Parallel: only a collinear overlap meets; take the nearer end that lies on the ray.
        if (Cross(w, delta) != 0) return -1;
        float len2 = Dot(delta, delta);
        if (len2 == 0) return -1;
        float t0 = Dot(c - from, delta) / len2, t1 = Dot(d - from, delta) / len2;
        if (t0 > t1) std::swap(t0, t1);
        // The overlap is now the interval t0 to t1 along the ray. With t0 = -0.2 and t1 = 0.4 the
        // start is already on the segment, so the result is 0.
        if (t1 < 0 || t0 > 1) return -1;
        return std::max(t0, 0.0f);
    }
    // t runs along the ray and u along cd. From (0,0) by (10,0) against (4,-1) to (4,1), denom is
    // 20, t is 8/20 = 0.4 and u is 10/20 = 0.5, so it hits.
    float t = Cross(w, e) / denom, u = Cross(w, delta) / denom;
    if (t < 0 || t > 1 || u < 0 || u > 1) return -1;
    return t;
}

Rect BoundsOf(const std::vector<Ring>& rings)
{
    float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    for (auto& r : rings)
        for (Vec2 p : r) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    // Without any vertex the infinities are still in place; return an empty Rect rather than
    // compute with them.
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
Rect SegmentBounds(Vec2 a, Vec2 b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

bool EdgesMeet(const std::vector<Ring>& a, const std::vector<Ring>& b, const Rect& common)
{
    for (auto& ra : a) {
        std::size_t na = ra.size();
        for (std::size_t i = 0; i < na; ++i) {
            Vec2 p = ra[i], q = ra[(i + 1) % na];
            Rect ea = SegmentBounds(p, q);
            // A shared point must lie within both bounds, so an edge outside their common part can
            // be skipped before the inner loop.
            if (!ea.Overlaps(common)) continue;
            for (auto& rb : b) {
                std::size_t nb = rb.size();
                for (std::size_t j = 0; j < nb; ++j) {
                    Vec2 r = rb[j], s = rb[(j + 1) % nb];
                    if (!ea.Overlaps(SegmentBounds(r, s))) continue;
                    if (SegmentsIntersect(p, q, r, s)) return true;
                }
            }
        }
    }
    return false;
}

// With no edges meeting, each ring lies wholly inside or outside the other area, so testing one
// vertex per ring decides it.
bool HoldsARing(const std::vector<Ring>& outer, FillRule rule, const std::vector<Ring>& inner)
{
    for (auto& r : inner)
        if (!r.empty() && InsideRings(outer, r.front(), rule)) return true;
    return false;
}
}  // namespace

bool AreasTouch(const std::vector<Ring>& a, FillRule ruleA, const Rect& boundsA, const std::vector<Ring>& b,
                FillRule ruleB, const Rect& boundsB)
{
    if (a.empty() || b.empty() || !boundsA.Overlaps(boundsB)) return false;
    float x0 = std::max(boundsA.x, boundsB.x), y0 = std::max(boundsA.y, boundsB.y);
    float x1 = std::min(boundsA.x + boundsA.w, boundsB.x + boundsB.w);
    float y1 = std::min(boundsA.y + boundsA.h, boundsB.y + boundsB.h);
    Rect common{x0, y0, x1 - x0, y1 - y0};
    if (EdgesMeet(a, b, common)) return true;
    // Either area may be the inner one, so both directions are tried. This must follow EdgesMeet,
    // since one vertex decides for a ring only when no edges meet.
    return HoldsARing(b, ruleB, a) || HoldsARing(a, ruleA, b);
}

}  // namespace ink::geom
