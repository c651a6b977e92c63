/*
 * Computes a renderer's world bounds from its local mesh, and hands meshes to the draw context
 * with the material colour faded by the draw state.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace ink {

Rect Renderer::bounds() const
{
    Mesh mesh = LocalMesh();
    // An empty mesh gives a zero-size box at the object's position, not the inverted limits the
    // loop starts from.
    if (mesh.positions.empty()) {
        Vec2 p = transform().position().xy();
        return {p.x, p.y, 0, 0};
    }
    const Affine2& m = transform().LocalToWorld();
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (Vec2 p : mesh.positions) {
        Vec2 w = m.Apply(p);
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Renderer::DrawLocalMesh(DrawContext& context, const DrawState& state, const Mesh& mesh,
                             SDL_Texture* texture) const
{
    Color tint = material.color;
    // Fades a copy, leaving the material as it was: alpha 0.5 under a state of 0.5 draws at 0.25.
    tint.a *= state.alpha;
    context.AddMesh(mesh, state.toScreen, tint, texture);
}

}  // namespace ink
