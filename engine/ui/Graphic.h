#pragma once
// Base of the drawn interface elements (Image, TextLabel). The object needs a UIRect. The drawn
// colour is color x stateTint (set by a Button) x the inherited group alpha. An enabled Outline
// on the same object draws the element four more times, offset, in the outline's colour, first.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace ink {

class UIRect;

class Graphic : public Component, public Drawable
{
  public:
    Color color = Color::White();
    Color stateTint = Color::White();

    void Draw(DrawContext& context, const DrawState& state) final;
    UIRect& rect() const;  // throws EmptyReference when the object has no UIRect

  protected:
    // Draws the element with `offset` (canvas units, in the element's local space) in `colour`.
    virtual void DrawElement(DrawContext& context, const DrawState& state, Vec2 offset, Color colour) = 0;

  private:
    bool reportedNoRect_ = false;
};

}  // namespace ink
