#pragma once
// An interface image: a sprite stretched over the UIRect, or a plain colour when there is no
// sprite. fillAmount (0..1) shows part of it: Horizontal and Vertical cut from the fillOrigin side,
// Radial360 sweeps around the centre from the fillOrigin side. preserveAspect keeps the sprite's
// proportions, centred in the rect. Without a sprite, cornerRadius (canvas units) rounds the
// rect's corners: it is drawn as triangles with a one-pixel soft edge, sharp at any size and with
// no picture kept for it (a card the size of the screen costs no memory).
#include <array>

#include "engine/core/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace ink {

class Image final : public Graphic
{
    INK_COMPONENT(Image)
  public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
    // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
    enum Origin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };
    enum RadialOrigin { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

    Sprite sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    bool preserveAspect = false;
    float cornerRadius = 0;  // without a sprite: the corners' radius, canvas units
    // Without a sprite, above 0: only the band this wide inside the rounded edge is drawn (an
    // outline), as triangles like the rounded rect.
    float rimWidth = 0;
    // Redrawn from a texture kept by the draw context while nothing about it changes (see
    // DrawContext::DrawRetained); false draws its triangles every frame.
    bool retained = true;

    // The visible area as a polygon in the rect's normalised space (0..1 both ways, y up), as a
    // triangle fan around its first point; empty when nothing is shown.
    std::vector<Vec2> FillPolygon() const;

  protected:
    void DrawElement(DrawContext& context, const DrawState& state, Vec2 offset, Color colour) override;

  private:
    void DrawRounded(DrawContext& context, const DrawState& state, Rect box, const std::vector<Vec2>& poly,
                     Color colour);

    // The rounded rect's triangles as last made, and what they were made for: measured every
    // frame, they are made again only when the box, the corners, the scale or the fill change.
    Mesh rounded_;
    std::array<float, 12> roundedFor_{};
};

}  // namespace ink
