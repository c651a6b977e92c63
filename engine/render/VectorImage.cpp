/*
 * Draws artwork by handing each shape's fill and stroke mesh to the draw context, either directly
 * or through a picture the context keeps. Draw builds a signature of everything that affects the
 * look, and DocumentBounds supplies the area, measured once per document.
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
    // The unit scale applies before toScreen: at 100 pixels per unit, document x 50 becomes 0.5
    // and is then placed on screen.
    Affine2 m = state.toScreen * Affine2{k, 0, 0, k, 0, 0};
    Color tint = material.color;
    tint.a *= state.alpha;
    if (!retained) {
        DrawShapes(context, m, tint);
        return;
    }
    RetainedSignature sig;
    sig.content = document;
    sig.toScreen = m;
    sig.tint = ToSdlColor(tint);
    sig.flags = (drawFills ? 1u : 0u) | (drawStrokes ? 2u : 0u) | (smoothTurns ? kRetainedSmoothTurns : 0u);
    context.DrawRetained(this, sig, DocumentBounds(), [&] { DrawShapes(context, m, tint); });
}

void VectorImage::DrawShapes(DrawContext& context, const Affine2& m, Color tint) const
{
    for (const auto& shape : document->shapes) {
        if (drawFills) context.AddMesh(shape.fillMesh, m, tint);
        if (drawStrokes) context.AddMesh(shape.strokeMesh, m, tint);
    }
}

Rect VectorImage::DocumentBounds()
{
    // Holding the measured document in boundsOf_ keeps it alive, so a new document cannot take its
    // address and be mistaken for it. Draw has already returned for a null document.
    if (boundsOf_ != document) {
        Mesh all;
        for (const auto& shape : document->shapes) {
            all.positions.insert(all.positions.end(), shape.fillMesh.positions.begin(),
                                 shape.fillMesh.positions.end());
            all.positions.insert(all.positions.end(), shape.strokeMesh.positions.begin(),
                                 shape.strokeMesh.positions.end());
        }
        bounds_ = all.Bounds();
        boundsOf_ = document;
    }
    return bounds_;
}

}  // namespace ink
