/*
 * Answers, in words, whether a named scene object shows on the screen and whether a press would
 * reach it. A query first resolves the name to exactly one object, then walks that object's
 * subtree, turning what each active part draws into a box in screen pixels and testing it against
 * the screen. The press answer builds on the drawn answer and then asks the pointer system what
 * lies at the object's middle. Nothing is kept between queries, so each one reflects the scene as
 * it stands.
 */
#include "engine/ui/Visibility.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerSystem.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace ink {
namespace {

// Empty pieces are kept, so "A/" gives "A" and "" while an empty path gives one empty name.
// FindNamedObject relies on this to reject such paths.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t from = 0;
    while (true) {
        const std::size_t slash = path.find('/', from);
        names.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return names;
}

// Matches from the last name upwards, so "B/C" fits an object C under B however many parents B
// has. Running out of parents before names is a mismatch.
bool EndsChain(const SceneObject& object, const std::vector<std::string>& names)
{
    const SceneObject* at = &object;
    for (std::size_t i = names.size(); i-- > 0;) {
        if (!at || at->name() != names[i]) return false;
        at = at->parent();
    }
    return true;
}

// Inactive objects are collected as well, which lets DrawnState say that a named object is hidden
// instead of the lookup failing. The cast is there because the walk is const while FindNamedObject
// returns a mutable reference.
void Collect(const SceneObject& object, const std::vector<std::string>& names,
             std::vector<SceneObject*>& found)
{
    if (EndsChain(object, names)) found.push_back(const_cast<SceneObject*>(&object));
    for (const SceneObject* child : object.children()) Collect(*child, names, found);
}

std::string PathOf(const SceneObject& object)
{
    std::string path = object.name();
    for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The screen rectangle (pixels, y down) of a rectangle in the space the object is laid out in: the
// canvas of a screen-space interface, else the world seen through the main camera.
struct ScreenBox
{
    Vec2 min{0, 0}, max{0, 0};
};

std::optional<ScreenBox> ToScreen(Runtime& runtime, const SceneObject& object,
                                  const std::vector<Vec2>& points)
{
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    const Camera* camera = Camera::Main(runtime.scene());
    const bool onCanvas = canvas && !canvas->worldSpace;
    if (!onCanvas && !camera) return std::nullopt;
    // The box starts inside out so that the first point sets both corners. Taking the minimum and
    // maximum also keeps the corners in order when the mapping flips y.
    ScreenBox box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 p : points) {
        const Vec2 s = onCanvas ? runtime.CanvasToScreen(p) : camera->WorldToScreen(p);
        box.min = {std::min(box.min.x, s.x), std::min(box.min.y, s.y)};
        box.max = {std::max(box.max.x, s.x), std::max(box.max.y, s.y)};
    }
    return box;
}

// The group alpha that reaches the object (the product of every GroupAlpha on it and above it).
float InheritedAlpha(const SceneObject& object)
{
    float alpha = 1;
    // The walk starts at the object itself, and a disabled group leaves the product alone: 0.5 on
    // the parent and 0.4 on the object give 0.2.
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const GroupAlpha* g : o->GetComponents<GroupAlpha>())
            if (g->enabled()) alpha *= g->alpha;
    return alpha;
}

// Where the object itself draws on the screen, when it draws anything.
std::optional<ScreenBox> OwnDrawing(Runtime& runtime, const SceneObject& object)
{
    std::optional<ScreenBox> drawn;
    auto add = [&](const std::optional<ScreenBox>& box) {
        if (!box) return;
        if (!drawn) {
            drawn = box;
            return;
        }
        drawn->min = {std::min(drawn->min.x, box->min.x), std::min(drawn->min.y, box->min.y)};
        drawn->max = {std::max(drawn->max.x, box->max.x), std::max(drawn->max.y, box->max.y)};
    };
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
            // A graphic whose own colour is transparent counts as drawing nothing. Only group
            // alpha, tested in Look, leads to the "faded out" answer.
            if (graphic->color.a <= 0.001f) continue;
            if (const auto* label = dynamic_cast<const TextLabel*>(graphic); label && label->text.empty())
                continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic); image && image->fillAmount <= 0)
                continue;
            const UIRect* rect = object.GetComponent<UIRect>();
            if (!rect) continue;
            const auto c = rect->WorldCorners();
            add(ToScreen(runtime, object, {c.begin(), c.end()}));
        } else if (const auto* renderer = dynamic_cast<const Renderer*>(component.get())) {
            const Rect b = renderer->bounds();
            // Only bounds empty in both directions are skipped, so a flat horizontal or vertical
            // line still counts.
            if (b.w <= 0 && b.h <= 0) continue;
            add(ToScreen(runtime, object, {{b.x, b.y}, {b.x + b.w, b.y + b.h}}));
        }
    }
    return drawn;
}

// Findings gathered over a whole subtree. Look only ever sets a flag and never clears one, so
// several can be true at once, each perhaps owed to a different object.
struct Seen
{
    bool somethingToDraw = false;
    bool fadedOut = false;
    bool onScreen = false;
};

void Look(Runtime& runtime, const SceneObject& object, Seen& seen)
{
    if (!object.activeInHierarchy()) return;
    if (std::optional<ScreenBox> box = OwnDrawing(runtime, object)) {
        seen.somethingToDraw = true;
        if (InheritedAlpha(object) <= 0.001f) {
            seen.fadedOut = true;
        } else {
            const Vec2 screen = runtime.screenSize();
            // The comparisons are strict, so a box that merely touches an edge is off the screen:
            // on a screen 1080 wide, one starting at x = 1080 does not count.
            if (box->max.x > 0 && box->min.x < screen.x && box->max.y > 0 && box->min.y < screen.y)
                seen.onScreen = true;
        }
    }
    for (const SceneObject* child : object.children()) Look(runtime, *child, seen);
}

// The middle of what the object takes presses on (its rectangle, else what it draws).
std::optional<Vec2> Middle(Runtime& runtime, const SceneObject& object)
{
    // The rectangle wins even when the graphic is not drawn. Children are not consulted, so an
    // object without a rectangle that draws only through its children has no middle.
    if (const UIRect* rect = object.GetComponent<UIRect>()) {
        const auto c = rect->WorldCorners();
        const auto box = ToScreen(runtime, object, {c.begin(), c.end()});
        if (box) return (box->min + box->max) * 0.5f;
    }
    if (const auto box = OwnDrawing(runtime, object)) return (box->min + box->max) * 0.5f;
    return std::nullopt;
}

}  // namespace

SceneObject& FindNamedObject(const Scene& scene, const std::string& path)
{
    const std::vector<std::string> names = SplitPath(path);
    if (std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); }))
        throw std::invalid_argument("\"" + path + "\" is no object's name");
    std::vector<SceneObject*> found;
    for (const SceneObject* root : scene.roots()) Collect(*root, names, found);
    if (found.empty()) throw std::invalid_argument("no object is named \"" + path + "\"");
    if (found.size() > 1)
        throw std::invalid_argument(std::to_string(found.size()) + " objects are named \"" + path +
                                    "\" (one is " + PathOf(*found[0]) + "): name one by its parents");
    return *found.front();
}

std::string DrawnState(Runtime& runtime, const SceneObject& object)
{
    if (!object.activeInHierarchy()) {
        const SceneObject* hidden = &object;
        // The loop runs to the root and keeps the last inactive object it meets, so the topmost
        // one is named. If a button and the screen above it are both switched off, the answer
        // names the screen.
        for (const SceneObject* o = &object; o; o = o->parent())
            if (!o->activeSelf()) hidden = o;
        return hidden == &object ? "not drawn: it is hidden"
                                 : "not drawn: " + hidden->name() + " above it is hidden";
    }
    Seen seen;
    Look(runtime, object, seen);
    // One visible part is enough, whatever the others report. Fading is tested before position, so
    // a subtree with one faded part and another off the screen is called faded out.
    if (seen.onScreen) return "drawn";
    if (!seen.somethingToDraw) return "not drawn: nothing in it draws";
    if (seen.fadedOut) return "not drawn: it is faded out";
    return "not drawn: it lies off the screen";
}

std::string PressState(Runtime& runtime, const SceneObject& object)
{
    const std::string drawn = DrawnState(runtime, object);
    // This compares the exact text DrawnState returns, so the two must change together. Other
    // answers are passed on whole, as in "not pressable: not drawn: it is hidden".
    if (drawn != "drawn") return "not pressable: " + drawn;
    const std::optional<Vec2> middle = Middle(runtime, object);
    if (!middle) return "not pressable: it has no place on the screen";
    const SceneObject* target = PointerSystem::Of(runtime).TargetAt(*middle);
    if (!target) return "not pressable: nothing takes a press there";
    // A press that lands on a child, such as a button's label, counts as reaching the object; one
    // that lands on its parent does not.
    if (target == &object || target->IsDescendantOf(object)) return "pressable";
    return "not pressable: " + PathOf(*target) + " takes the press";
}

void RegisterVisibilityQueries(Runtime& runtime)
{
    // The callbacks keep this pointer, so the runtime must outlive any call to them. The scene is
    // fetched anew on each query, and lookup errors leave the callback as exceptions.
    Runtime* rt = &runtime;
    runtime.queries().Register("visible", [rt](const std::string& path) -> std::optional<std::string> {
        return DrawnState(*rt, FindNamedObject(rt->scene(), path));
    });
    runtime.queries().Register("pressable", [rt](const std::string& path) -> std::optional<std::string> {
        return PressState(*rt, FindNamedObject(rt->scene(), path));
    });
}

}  // namespace ink
