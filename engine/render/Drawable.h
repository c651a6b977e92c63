#pragma once
// Anything the draw context can draw: world renderers and interface graphics. The state carries
// the mapping from the component's local space to screen pixels and the inherited alpha.
#include "engine/core/Math.h"

namespace ink {

class DrawContext;

struct DrawState
{
    Affine2 toScreen;         // local space -> screen pixels (y down)
    float alpha = 1;          // product of the GroupAlpha values above
    float pixelsPerUnit = 1;  // screen pixels per world (or canvas) unit, without object scale
};

class Drawable
{
  public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawContext& context, const DrawState& state) = 0;
};

}  // namespace ink
