#pragma once
// Draws an SVG document: for each shape in document order its fill mesh, then its stroke mesh.
// Document units become world units through pixelsPerUnit (SVG units per world unit); the
// transform scales, turns and moves the result. Under a canvas the units are canvas units, so an
// icon drawn at its SVG size there wants pixelsPerUnit = 1.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/svg/Svg.h"

namespace ink {

class VectorImage final : public Renderer
{
    INK_COMPONENT(VectorImage)
  public:
    std::shared_ptr<const svg::Document> document;
    float pixelsPerUnit = 100;
    bool drawFills = true;
    bool drawStrokes = true;

    void SetDocument(svg::Document doc) { document = std::make_shared<const svg::Document>(std::move(doc)); }
    Mesh LocalMesh() const override;
    void Draw(DrawContext& context, const DrawState& state) override;

  private:
    float UnitScale() const { return pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f; }
};

}  // namespace ink
