#pragma once
// Draws a triangle mesh in the owner's local space, vertex colours times the material colour.
#include "engine/render/Renderer.h"

namespace ink {

class MeshRenderer final : public Renderer
{
    INK_COMPONENT(MeshRenderer)
  public:
    Mesh mesh;

    Mesh LocalMesh() const override { return mesh; }
    void Draw(DrawContext& context, const DrawState& state) override;
};

}  // namespace ink
