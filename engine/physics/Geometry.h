#pragma once
// Plain 2D polygon tests used by the colliders. A ring is a closed polygon given by its vertices
// (the last connects back to the first). Points exactly on an edge may count as in or out.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace ink::geom {

using Ring = std::vector<Vec2>;

// How several rings make one area.
enum class FillRule {
    EvenOdd,  // inside when a ray from the point crosses the rings an odd number of times (holes)
    NonZero,  // inside when the rings wind around the point a non-zero number of times
    AnyRing,  // inside when inside any single ring (a triangle soup)
};

// Crossings of a rightward ray (even-odd) and the winding number of one ring around p.
int Crossings(std::span<const Vec2> ring, Vec2 p);
int Winding(std::span<const Vec2> ring, Vec2 p);
bool InsideRings(const std::vector<Ring>& rings, Vec2 p, FillRule rule);

// Closed segments ab and cd share a point (touching ends and collinear overlap count).
bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
// Smallest t in [0, 1] at which the segment from `from` by `delta` meets segment cd; -1 if never.
float SegmentHit(Vec2 from, Vec2 delta, Vec2 c, Vec2 d);

Rect BoundsOf(const std::vector<Ring>& rings);

// Two areas share a point: some edges meet, or one area holds a vertex of the other.
bool AreasTouch(const std::vector<Ring>& a, FillRule ruleA, const Rect& boundsA, const std::vector<Ring>& b,
                FillRule ruleB, const Rect& boundsB);

}  // namespace ink::geom
