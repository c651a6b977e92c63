#pragma once
// Small mesh builders: filled discs and rectangles, and rings with a soft edge so outlines stay
// smooth without multisampling.
#include "engine/core/Mesh.h"

namespace ink {

Mesh MakeRectMesh(Rect rect, Color color);
Mesh MakeDiscMesh(Vec2 centre, float radius, int segments, Color color);
// A ring of `width` centred on `radius`; `fringe` adds a band fading to transparent on both sides.
Mesh MakeRingMesh(Vec2 centre, float radius, float width, int segments, Color color, float fringe = 0);
// A rectangle with rounded corners (radius up to half the shorter side) whose edge fades to
// transparent across `fringe`, centred on the edge, so it stays smooth without multisampling.
// `segments` per corner; `clip`, when not empty, keeps only the part inside that box (a bar that
// fills from one side).
Mesh MakeRoundedRectMesh(Rect rect, float radius, int segments, float fringe, Color color, Rect clip = {});
// The band `width` wide just inside that rounded rectangle's edge (an outline), both of its edges
// fading across `fringe`: a few hundred triangles where a picture of it would cost its whole box.
Mesh MakeRoundedRimMesh(Rect rect, float radius, float width, int segments, float fringe, Color color);

}  // namespace ink
