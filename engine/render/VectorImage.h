#pragma once
// Draws an SVG document: for each shape in document order its fill mesh, then its stroke mesh.
// Document units become world units through pixelsPerUnit (SVG units per world unit); the
// transform scales, turns and moves the result. Under a canvas the units are canvas units, so an
// icon drawn at its SVG size there wants pixelsPerUnit = 1. While the document, colour, flags and
// screen transform stay the same, the image is redrawn from a texture kept by the draw context
// (retained = false draws every triangle every frame).
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/VectorArt.h"

namespace ink {

class VectorImage final : public Renderer
{
    INK_COMPONENT(VectorImage)
  public:
    std::shared_ptr<const VectorArt> document;
    float pixelsPerUnit = 100;
    bool drawFills = true;
    bool drawStrokes = true;
    bool retained = true;
    // Its kept picture, drawn turned while it moves, is sampled smoothly (kRetainedSmoothTurns): for
    // small pictures that keep turning, such as sparkles.
    bool smoothTurns = false;

    void SetDocument(VectorArt doc) { document = std::make_shared<const VectorArt>(std::move(doc)); }
    Mesh LocalMesh() const override;
    void Draw(DrawContext& context, const DrawState& state) override;

  private:
    float UnitScale() const { return pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f; }
    void DrawShapes(DrawContext& context, const Affine2& toScreen, Color tint) const;
    Rect DocumentBounds();  // in document units, all shapes' fills and strokes

    std::shared_ptr<const VectorArt> boundsOf_;
    Rect bounds_;
};

}  // namespace ink
