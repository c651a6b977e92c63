#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Image.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerSystem.h"
#include "engine/render/CanvasOrder.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace ink {
namespace {

// Slack for edges that meet, in canvas units.
constexpr float kSlack = 1.5f;

struct Box
{
    float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
    void Add(Vec2 p)
    {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    Vec2 middle() const { return {(left + right) / 2, (bottom + top) / 2}; }
    bool Inside(const Box& o, float slack) const
    {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
    // They share an area wider and taller than `slack`.
    bool Overlaps(const Box& o, float slack) const
    {
        return std::min(right, o.right) - std::max(left, o.left) > slack &&
               std::min(top, o.top) - std::max(bottom, o.bottom) > slack;
    }
};

Box RectBox(const UIRect& rect)
{
    Box b;
    for (Vec2 c : rect.WorldCorners()) b.Add(c);
    return b;
}

std::string PathOf(const SceneObject& object)
{
    std::string path = object.name();
    for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool Related(const SceneObject& a, const SceneObject& b)
{
    return &a == &b || a.IsDescendantOf(b) || b.IsDescendantOf(a);
}

std::string Units(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// A drawn element of the interface.
struct Drawn
{
    SceneObject* object;
    Box box;
    bool opaqueImage;  // an image drawn at (nearly) full strength
    bool faint;        // drawn at less than half strength: a glow, a shadow
    bool passing;      // in a passing notice, which lets presses through to what is under it
    const TextLabel* label;
    const Image* image;
    std::size_t order = 0;  // in drawing order
};

// Where a label's text stands inside its rectangle, as drawn.
Box TextBox(const TextLabel& label, const TextLabel::Layout& laid)
{
    const UIRect& r = label.rect();
    const float left = -r.pivot.x * r.size.x, bottom = -r.pivot.y * r.size.y;
    float x0 = left;
    if (label.alignment == HAlign::Center) x0 = left + (r.size.x - laid.size.x) / 2;
    if (label.alignment == HAlign::Right) x0 = left + r.size.x - laid.size.x;
    float y1 = bottom + (r.size.y + laid.size.y) / 2;
    if (label.verticalAlignment == VAlign::Top) y1 = bottom + r.size.y;
    if (label.verticalAlignment == VAlign::Bottom) y1 = bottom + laid.size.y;
    const Affine2& m = label.transform().LocalToWorld();
    Box b;
    for (Vec2 c : {Vec2{x0, y1 - laid.size.y}, Vec2{x0 + laid.size.x, y1 - laid.size.y},
                   Vec2{x0 + laid.size.x, y1}, Vec2{x0, y1}})
        b.Add(m.Apply(c));
    return b;
}

// Whether an image's picture reaches the middle of its rectangle's sides (a card, a disc) rather
// than fading out before them (a soft glow): only then is its rectangle an edge a player sees.
bool ReachesItsEdges(const Image& image)
{
    const Sprite& s = image.sprite;
    if (!s.valid()) return true;
    const PixelData& px = s.texture->pixels();
    if (px.width == 0 || px.rgba.empty()) return true;
    auto alpha = [&](float u, float v) {
        const int x = std::clamp(static_cast<int>(s.region.x + u * (s.region.w - 1)), 0, px.width - 1);
        const int y = std::clamp(static_cast<int>(s.region.y + v * (s.region.h - 1)), 0, px.height - 1);
        return px.rgba[(static_cast<std::size_t>(y) * px.width + x) * 4 + 3];
    };
    return std::max({alpha(0, 0.5f), alpha(1, 0.5f), alpha(0.5f, 0), alpha(0.5f, 1)}) > 64;
}

void CollectDrawn(Runtime& runtime, const LayoutCheck& check, std::vector<Drawn>& out)
{
    CanvasOrder order;
    order.Refresh(runtime.scene());
    const auto& nodes = order.nodes();
    const auto& pieces = order.pieces();
    std::vector<float> alpha;
    for (const CanvasOrder::Tree& tree : order.trees()) {
        if (!tree.canvas->isActiveAndEnabled() || tree.canvas->worldSpace) continue;
        order.VisitShown(tree, 0.01f, alpha, [&](std::size_t i, const CanvasOrder::Node& n, float a) {
            bool passing = false;
            for (int g = n.group ? int(i) : n.groupUp; g >= 0 && !passing;
                 g = nodes[std::size_t(g)].groupUp) {
                const GroupAlpha* group = nodes[std::size_t(g)].group;
                passing = group->enabled() && !group->blocksRaycasts;
            }
            for (std::size_t k = n.firstPiece; k < n.firstPiece + n.pieceCount; ++k) {
                Component* c = pieces[k].component;
                if (!c->enabled()) continue;
                if (const auto* image = dynamic_cast<const Image*>(c)) {
                    if (!n.rect || image->color.a * a <= 0.01f || image->fillAmount <= 0) continue;
                    const bool edged = ReachesItsEdges(*image);
                    out.push_back({n.object, RectBox(*n.rect), edged && image->color.a * a >= 0.8f,
                                   !edged || image->color.a * a < 0.5f, passing, nullptr, image, out.size()});
                } else if (const auto* label = dynamic_cast<const TextLabel*>(c)) {
                    if (!n.rect || label->text.empty() || label->color.a * a <= 0.01f) continue;
                    Box box = RectBox(*n.rect);
                    if (check.text) {
                        const TextLabel::Layout laid =
                            label->LayOut(*check.text, label->ScaleOnScreen(runtime.CanvasScale()));
                        box = TextBox(*label, laid);
                    }
                    out.push_back({n.object, box, false, false, passing, label, nullptr, out.size()});
                } else if (const auto* renderer = dynamic_cast<const Renderer*>(c)) {
                    if (renderer->color().a * a <= 0.01f) continue;
                    const Rect r = renderer->bounds();
                    if (r.w <= 0 && r.h <= 0) continue;
                    Box box;
                    box.Add({r.x, r.y});
                    box.Add({r.x + r.w, r.y + r.h});
                    out.push_back({n.object, box, false, renderer->color().a * a < 0.5f, passing, nullptr,
                                   nullptr, out.size()});
                }
            }
            return true;
        });
    }
}

float Luminance(const PixelData& frame, Vec2 screen)
{
    const int x = std::clamp(static_cast<int>(screen.x), 0, frame.width - 1);
    const int y = std::clamp(static_cast<int>(screen.y), 0, frame.height - 1);
    const uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
    auto linear = [](uint8_t v) {
        const float c = v / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(p[0]) + 0.7152f * linear(p[1]) + 0.0722f * linear(p[2]);
}

float Contrast(float a, float b)
{
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// How well the face's edge shows: each side's contrast is the most between the colour just outside
// it and any point of the face's rim (an outline counts); a face shows when three of its four sides
// do (a tab fastened to its panel shares the panel's colour on one side). The third best is
// returned.
float EdgeContrast(Runtime& runtime, const PixelData& frame, const Box& face)
{
    constexpr float kOut = 6, kRim = 12;  // canvas units
    const Vec2 mid = face.middle();
    struct Side
    {
        Vec2 edge, outward;
    };
    const Side sides[] = {{{face.left, mid.y}, {-1, 0}},
                          {{face.right, mid.y}, {1, 0}},
                          {{mid.x, face.top}, {0, 1}},
                          {{mid.x, face.bottom}, {0, -1}}};
    std::vector<float> contrasts;
    for (const Side& s : sides) {
        const float outside = Luminance(frame, runtime.CanvasToScreen(s.edge + s.outward * kOut));
        float best = 1;
        for (float in = 1; in <= kRim; in += 1)
            best = std::max(
                best, Contrast(outside, Luminance(frame, runtime.CanvasToScreen(s.edge - s.outward * in))));
        contrasts.push_back(best);
    }
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts[1];
}

}  // namespace

std::vector<std::string> CheckLayout(Runtime& runtime, const LayoutCheck& check)
{
    std::vector<std::string> findings;
    std::vector<Drawn> drawn;
    CollectDrawn(runtime, check, drawn);

    const Vec2 extent = runtime.CanvasExtent();
    Box screen;
    screen.Add(extent * -0.5f);
    screen.Add(extent * 0.5f);
    auto onScreen = [&](const Box& b) { return b.Overlaps(screen, 0); };

    // A faint glow may fade out past the edge.
    for (const Drawn& d : drawn) {
        if (d.faint || !onScreen(d.box) || d.box.Inside(screen, kSlack) || screen.Inside(d.box, kSlack))
            continue;
        std::string where;
        if (d.box.left < screen.left - kSlack) where += " left by " + Units(screen.left - d.box.left);
        if (d.box.right > screen.right + kSlack) where += " right by " + Units(d.box.right - screen.right);
        if (d.box.top > screen.top + kSlack) where += " top by " + Units(d.box.top - screen.top);
        if (d.box.bottom < screen.bottom - kSlack)
            where += " bottom by " + Units(screen.bottom - d.box.bottom);
        findings.push_back(PathOf(*d.object) + " leaves the screen:" + where);
    }

    if (check.text)
        for (const Drawn& d : drawn) {
            if (!d.label || !onScreen(d.box)) continue;
            const TextLabel::Layout laid =
                d.label->LayOut(*check.text, d.label->ScaleOnScreen(runtime.CanvasScale()));
            if (!laid.fits)
                findings.push_back(PathOf(*d.object) + ": \"" + d.label->text + "\" does not fit its box");
        }

    // The controls a press reaches: drawn, on the screen, nothing over their middles.
    struct Control
    {
        SceneObject* object;
        Box box;
        std::size_t order;        // where it starts to be drawn
        std::size_t behindCover;  // what is drawn before this is under a cover of the whole screen
        Selectable* selectable;
    };
    std::vector<Control> controls;
    for (Selectable* s : runtime.scene().FindComponents<Selectable>()) {
        SceneObject& o = s->gameObject();
        const UIRect* rect = o.GetComponent<UIRect>();
        if (!rect) continue;
        const Box box = RectBox(*rect);
        if (!onScreen(box)) continue;
        auto first = std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& d) {
            return (d.object == &o || d.object->IsDescendantOf(o)) && onScreen(d.box);
        });
        if (first == drawn.end()) continue;
        std::size_t cover = 0;
        for (auto d = drawn.begin(); d != first; ++d)
            if (screen.Inside(d->box, kSlack)) cover = d->order;
        const SceneObject* target = PointerSystem::Of(runtime).TargetAt(runtime.CanvasToScreen(box.middle()));
        if (!target || !(target == &o || target->IsDescendantOf(o))) continue;
        if (std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.object == &o; }))
            continue;
        controls.push_back({&o, box, first->order, cover, s});
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            if (Related(*a.object, *b.object) || !a.box.Overlaps(b.box, kSlack)) continue;
            findings.push_back(PathOf(*a.object) + " and " + PathOf(*b.object) + " overlap");
        }

    for (const Control& c : controls)
        for (const Drawn& d : drawn) {
            if (!d.opaqueImage || d.passing || Related(*c.object, *d.object) || !onScreen(d.box) ||
                d.order < c.behindCover)
                continue;
            // Inside it, or holding it, is the way a control sits on a panel; one over the control's
            // middle (a pointing hand's rings) marks it rather than crowding it.
            if (!c.box.Overlaps(d.box, kSlack) || c.box.Inside(d.box, kSlack) || d.box.Inside(c.box, kSlack))
                continue;
            const Vec2 middle = c.box.middle();
            if (middle.x > d.box.left && middle.x < d.box.right && middle.y > d.box.bottom &&
                middle.y < d.box.top)
                continue;
            // A control of its own does not count as a panel here (two controls are checked above).
            if (std::any_of(controls.begin(), controls.end(), [&](const Control& o) {
                    return d.object == o.object || d.object->IsDescendantOf(*o.object);
                }))
                continue;
            findings.push_back(PathOf(*c.object) + " runs over the edge of " + PathOf(*d.object));
        }

    if (check.frame && check.frame->width > 0)
        for (const Control& c : controls) {
            // A control that cannot be pressed is greyed on purpose.
            if (!c.selectable->IsInteractable()) continue;
            // The face: the image a button tints, or the control's own, with a caption on it.
            const Image* face = nullptr;
            if (const auto* button = c.object->GetComponent<Button>()) face = button->targetGraphic.get();
            if (!face) face = c.object->GetComponent<Image>();
            if (!face || face->color.a < 0.5f || !face->gameObject().GetComponentInChildren<TextLabel>())
                continue;
            const UIRect* rect = face->gameObject().GetComponent<UIRect>();
            if (!rect) continue;
            const Box box = RectBox(*rect);
            if (!box.Inside(screen, kSlack)) continue;
            // Something drawn over it (a passing notice, a pointing hand) says nothing of its edge.
            const bool covered = std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) {
                return d.order > c.order && !Related(*c.object, *d.object) && d.box.Overlaps(box, kSlack);
            });
            if (covered) continue;
            const float contrast = EdgeContrast(runtime, *check.frame, box);
            if (contrast < check.minContrast) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.2f", contrast);
                findings.push_back(PathOf(*c.object) +
                                   " does not stand out from what is around it (contrast " + buf + ")");
            }
        }
    return findings;
}

}  // namespace ink
