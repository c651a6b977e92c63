/*
 * Gathers the document's ready-made shape meshes, either into one mesh in local units or straight
 * into the draw context, leaving the shared document unchanged.
 */
#include "engine/render/VectorImage.h"

#include "engine/render/DrawContext.h"

namespace ink {

Mesh VectorImage::LocalMesh() const
{
    Mesh out;
    if (!document) return out;
    for (const auto& shape : document->shapes) {
        if (drawFills) out.Append(shape.fillMesh);
        if (drawStrokes) out.Append(shape.strokeMesh);
    }
    float k = UnitScale();
    for (auto& p : out.positions) p = p * k;
    return out;
}

void VectorImage::Draw(DrawContext& context, const DrawState& state)
{
    if (!document) return;
    float k = UnitScale();
    // The unit scale goes into the matrix, so the meshes need no scaled copy as in LocalMesh.
    Affine2 m = state.toScreen * Affine2{k, 0, 0, k, 0, 0};
    Color tint = material.color;
    tint.a *= state.alpha;
    for (const auto& shape : document->shapes) {
        if (drawFills) context.AddMesh(shape.fillMesh, m, tint);
        if (drawStrokes) context.AddMesh(shape.strokeMesh, m, tint);
    }
}

}  // namespace ink
