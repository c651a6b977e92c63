/*
 * Works out an element's final colour and leaves the shape to DrawElement, which is called first
 * for the outline copies and last for the element itself, so that the element lies on top.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Outline.h"

namespace ink {

UIRect& Graphic::rect() const
{
    auto* r = gameObject().GetComponent<UIRect>();
    if (!r)
        throw EmptyReference(std::string("interface element \"") + gameObject().name() + "\" has no UIRect");
    return *r;
}

void Graphic::Draw(DrawContext& context, const DrawState& state)
{
    if (!gameObject().GetComponent<UIRect>()) {
        // A set-up fault: say it once, not every frame.
        if (!reportedNoRect_)
            Log::Error(std::string(TypeName()) + " on \"" + gameObject().name() +
                       "\" has no UIRect; not drawn");
        reportedNoRect_ = true;
        return;
    }
    Color c = color * stateTint;
    c.a *= state.alpha;
    // Leaving here skips the outline too, even one that ignores the graphic's alpha.
    if (c.a <= 0) return;
    if (auto* o = gameObject().GetComponent<Outline>(); o && o->enabled()) {
        Color oc = o->effectColor;
        // With useGraphicAlpha, an outline alpha of 0.8, a group alpha of 0.5 and a graphic alpha
        // of 0.5 give 0.2.
        oc.a *= state.alpha * (o->useGraphicAlpha ? color.a * stateTint.a : 1.0f);
        Vec2 d = o->effectDistance;
        const Vec2 offsets[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
        if (oc.a > 0)
            for (Vec2 off : offsets) DrawElement(context, state, off, oc);
    }
    DrawElement(context, state, {0, 0}, c);
}

}  // namespace ink
