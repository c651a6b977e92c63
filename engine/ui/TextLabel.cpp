/*
 * Lays text out at the pixel size it will have on screen, then draws one textured quad per line.
 * Drawing works out the screen pixels per local unit, reuses the stored layout unless one of its
 * inputs changed, and places the lines around the pivot. Text is measured in pixels but placed in
 * local units, and the scale converts between the two.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/UIRect.h"
#include "engine/ui/TextLayout.h"

namespace ink {

// With uneven scaling the larger axis decides the type size, and the absolute values keep a
// mirrored object's result positive.
float TextLabel::ScaleOnScreen(float pixelsPerUnit) const
{
    const Vec2 ls = transform().lossyScale();
    return pixelsPerUnit * std::max(std::abs(ls.x), std::abs(ls.y));
}

TextLabel::Layout TextLabel::LayOut(TextCache& tc, float scale) const
{
    Layout out;
    if (text.empty() || fontSize <= 0 || scale <= 0) return out;
    const UIRect& r = rect();
    const int maxWidth = static_cast<int>(r.size.x * scale);
    const float maxHeight = r.size.y * scale;
    const int wanted = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 1024);
    const int smallest =
        std::max(1, static_cast<int>(std::lround(wanted * std::clamp(minShrink, 0.05f, 1.0f))));
    // Each try takes 94% of the last size, cut to a whole number, and ends at the floor: 40 with
    // minShrink 0.5 goes 40, 37, 34, 31, 29, 27, 25, 23, 21, 20. Lines are broken afresh each
    // time, since smaller type can put more words on a line.
    for (int px = wanted;; px = std::max(smallest, std::min(px - 1, static_cast<int>(px * 0.94f)))) {
        auto measure = [&](const std::string& s) { return tc.MeasureWidth(s, px, bold); };
        out.lines = BreakLines(text, wrap, maxWidth, measure);
        out.pixelSize = px;
        out.lineHeight = tc.LineHeight(px, bold) * lineSpacing / scale;
        int widest = 0;
        for (const std::string& line : out.lines) widest = std::max(widest, measure(line));
        out.size = {widest / scale, out.lineHeight * out.lines.size()};
        // The last line needs only the font's own height, not the spacing after it.
        const float blockPixels = out.lineHeight * scale * (out.lines.size() - 1) + tc.LineHeight(px, bold);
        out.fits = widest <= maxWidth + 1 && blockPixels <= maxHeight + 1;
        if (out.fits || !shrinkToFit || px <= smallest) return out;
    }
}

void TextLabel::DrawElement(DrawContext& context, const DrawState& state, Vec2 offset, Color colour)
{
    if (text.empty() || fontSize <= 0) return;
    const UIRect& r = rect();
    // Screen pixels per local unit, including the object's own scale.
    const float scale = ScaleOnScreen(state.pixelsPerUnit);
    if (scale <= 0) return;
    float toLocal = 1.0f / scale;  // pixels -> local units
    TextCache& tc = context.text();
    // The values must follow the order of LayoutKey's fields, as two swapped floats would still
    // compile. Anything new that LayOut reads belongs here too, or a stale layout is drawn.
    const LayoutKey key{text, fontSize, scale, lineSpacing, minShrink, r.size, bold, wrap, shrinkToFit};
    if (!haveLayout_ || !(laidOutFor_ == key)) {
        laidOut_ = LayOut(tc, scale);
        laidOutFor_ = key;
        haveLayout_ = true;
    }
    const Layout& laid = laidOut_;
    const std::vector<std::string>& lines = laid.lines;
    const int px = laid.pixelSize;
    float lineH = laid.lineHeight;
    float blockH = lineH * lines.size();
    float left = -r.pivot.x * r.size.x, bottom = -r.pivot.y * r.size.y;
    float top;
    switch (verticalAlignment) {
        case VAlign::Top:
            top = bottom + r.size.y;
            break;
        case VAlign::Bottom:
            top = bottom + blockH;
            break;
        default:
            // Local y runs upwards: a rect 100 high with pivot 0.5 and two lines of 20 gives
            // bottom -50 and top -50 + (100 + 40) / 2 = 20.
            top = bottom + (r.size.y + blockH) / 2;
            break;
    }
    SDL_Color ink = ToSdlColor(colour);  // the line is rendered in it; only alpha tints the copy
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine* line = tc.Line(lines[i], px, bold, ink);
        // A skipped line still uses up its index, so the lines below keep their places.
        if (!line) continue;
        float w = line->width * toLocal, h = line->height * toLocal;
        float x;
        switch (alignment) {
            case HAlign::Left:
                x = left;
                break;
            case HAlign::Right:
                x = left + r.size.x - w;
                break;
            default:
                x = left + (r.size.x - w) / 2;
                break;
        }
        float yTop = top - lineH * i;
        float y0 = yTop - h;
        x += offset.x;
        y0 += offset.y;
        // Snap to whole pixels when unrotated and unscaled on screen so glyphs stay crisp.
        Vec2 corners[4] = {state.toScreen.Apply({x, y0}), state.toScreen.Apply({x + w, y0}),
                           state.toScreen.Apply({x + w, y0 + h}), state.toScreen.Apply({x, y0 + h})};
        if (state.toScreen.b == 0 && state.toScreen.c == 0) {
            // All four corners move by the one offset that puts the top-left corner on a whole
            // pixel; rounding each alone could stretch the glyphs.
            float sx = std::round(corners[3].x), sy = std::round(corners[3].y);
            float dx = sx - corners[3].x, dy = sy - corners[3].y;
            for (auto& c : corners) c = c + Vec2{dx, dy};
        }
        context.AddQuad(corners, {1, 1, 1, colour.a}, line->texture);
    }
}

}  // namespace ink
