/*
 * Forwards each draw, with its own mesh, to DrawLocalMesh.
 */
#include "engine/render/MeshRenderer.h"

namespace ink {

void MeshRenderer::Draw(DrawContext& context, const DrawState& state)
{
    DrawLocalMesh(context, state, mesh);
}

}  // namespace ink
