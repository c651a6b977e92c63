#pragma once
// Small mesh builders: filled discs and rectangles, and rings with a soft edge so outlines stay
// smooth without multisampling.
#include "engine/render/Mesh.h"

namespace ink {

Mesh MakeRectMesh(Rect rect, Color color);
Mesh MakeDiscMesh(Vec2 centre, float radius, int segments, Color color);
// A ring of `width` centred on `radius`; `fringe` adds a band fading to transparent on both sides.
Mesh MakeRingMesh(Vec2 centre, float radius, float width, int segments, Color color, float fringe = 0);

}  // namespace ink
