#pragma once
// A text label drawn with SDL2_ttf in DejaVu Sans (or DejaVu Sans Bold). fontSize is in canvas
// units and follows the canvas scale and the object's scale, so text is rendered at the size it
// appears on screen. Lines wrap inside the rect when `wrap` is on; otherwise they may run past it.
#include <string>

#include "engine/ui/Graphic.h"

namespace ink {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class TextLabel final : public Graphic
{
    INK_COMPONENT(TextLabel)
  public:
    std::string text;
    float fontSize = 40;
    bool bold = false;
    bool wrap = true;
    HAlign alignment = HAlign::Center;
    VAlign verticalAlignment = VAlign::Middle;
    float lineSpacing = 1;  // multiple of the font's line height

    TextLabel() { color = Color::Black(); }

  protected:
    void DrawElement(DrawContext& context, const DrawState& state, Vec2 offset, Color colour) override;
};

}  // namespace ink
