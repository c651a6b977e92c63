#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/UIRect.h"
#include "engine/ui/TextLayout.h"

namespace ink {

void TextLabel::DrawElement(DrawContext& context, const DrawState& state, Vec2 offset, Color colour)
{
    if (text.empty() || fontSize <= 0) return;
    const UIRect& r = rect();
    // Screen pixels per local unit, including the object's own scale.
    Vec2 ls = transform().lossyScale();
    float scale = state.pixelsPerUnit * std::max(std::abs(ls.x), std::abs(ls.y));
    if (scale <= 0) return;
    int px = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 1024);
    float toLocal = 1.0f / scale;  // pixels -> local units
    TextCache& tc = context.text();
    int maxWidth = static_cast<int>(r.size.x * scale);
    auto lines =
        BreakLines(text, wrap, maxWidth, [&](const std::string& s) { return tc.MeasureWidth(s, px, bold); });
    float lineH = tc.LineHeight(px, bold) * lineSpacing * toLocal;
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
            top = bottom + (r.size.y + blockH) / 2;
            break;
    }
    SDL_Color ink = ToSdlColor(colour);  // the line is rendered in it; only alpha tints the copy
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine* line = tc.Line(lines[i], px, bold, ink);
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
            float sx = std::round(corners[3].x), sy = std::round(corners[3].y);
            float dx = sx - corners[3].x, dy = sy - corners[3].y;
            for (auto& c : corners) c = c + Vec2{dx, dy};
        }
        context.AddQuad(corners, {1, 1, 1, colour.a}, line->texture);
    }
}

}  // namespace ink
