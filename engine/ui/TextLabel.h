#pragma once
// A text label drawn with SDL2_ttf in DejaVu Sans (or DejaVu Sans Bold). fontSize is in canvas
// units and follows the canvas scale and the object's scale, so text is rendered at the size it
// appears on screen. Lines wrap inside the rect when `wrap` is on; otherwise they may run past it.
// With `shrinkToFit`, text that would still run past the rect (a word wider than it, more lines
// than its height holds) is drawn smaller until it fits, down to `minShrink` of its size.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace ink {

class TextCache;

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
    bool shrinkToFit = false;
    float minShrink = 0.5f;

    TextLabel() { color = Color::Black(); }

    // The text as it is drawn at `scale` screen pixels per local unit: its lines, the pixel size
    // of its type, and the size of the block they make (local units: the widest line, the lines'
    // heights).
    struct Layout
    {
        std::vector<std::string> lines;
        int pixelSize = 0;
        float lineHeight = 0;
        Vec2 size{0, 0};
        bool fits = true;  // inside the rect
    };
    Layout LayOut(TextCache& text, float scale) const;
    // Screen pixels per local unit where the label is drawn at `pixelsPerUnit` canvas pixels.
    float ScaleOnScreen(float pixelsPerUnit) const;

  protected:
    void DrawElement(DrawContext& context, const DrawState& state, Vec2 offset, Color colour) override;

  private:
    // What the last drawn layout was made for: shrinking measures the text at several sizes, so
    // it is done once for what the label shows.
    struct LayoutKey
    {
        std::string text;
        float fontSize = 0, scale = 0, lineSpacing = 0, minShrink = 0;
        Vec2 size{0, 0};
        bool bold = false, wrap = false, shrink = false;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey laidOutFor_;
    Layout laidOut_;
    bool haveLayout_ = false;
};

}  // namespace ink
