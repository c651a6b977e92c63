#include "engine/ui/ScreenAnchor.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CanvasOrder.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/UIRect.h"

namespace ink {
namespace {

// Lays out `object` and its subtree; `parentAt` is how far the layout moved its parent.
void LayOut(SceneObject& object, Vec2 parentAt, Vec2 extra)
{
    Vec2 at = parentAt;
    if (ScreenAnchor* anchor = object.GetComponent<ScreenAnchor>()) {
        at = {anchor->follow.x * extra.x * 0.5f, anchor->follow.y * extra.y * 0.5f};
        if (UIRect* rect = object.GetComponent<UIRect>()) {
            // The growth is in canvas units; the rectangle is in the object's own units.
            const Vec2 scale = object.transform().lossyScale();
            const Vec2 want{scale.x != 0 ? anchor->grow.x * extra.x / scale.x : anchor->grown.x,
                            scale.y != 0 ? anchor->grow.y * extra.y / scale.y : anchor->grown.y};
            rect->size = rect->size + want - anchor->grown;
            anchor->grown = want;
        }
    }
    object.transform().SetLayoutShift(at - parentAt);
    for (SceneObject* child : object.children()) LayOut(*child, at, extra);
}

bool InsideAnotherCanvas(const SceneObject& object)
{
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

ScreenAnchor& AnchorTo(SceneObject& object, Vec2 follow, Vec2 grow)
{
    ScreenAnchor* anchor = object.GetComponent<ScreenAnchor>();
    if (!anchor) anchor = &object.AddComponent<ScreenAnchor>();
    anchor->follow = follow;
    anchor->grow = grow;
    // Changed in place, it is laid out again at the next layout.
    ScreenLayout::Of(object.scene().runtime()).Invalidate();
    return *anchor;
}

void ScreenAnchor::Awake()
{
    // An anchor that came another way (a copy of an anchored element) has a layout to keep it too.
    ScreenLayout::Of(runtime());
}

ScreenLayout& ScreenLayout::Of(Runtime& runtime)
{
    if (auto* layout = runtime.FindSystem<ScreenLayout>()) return *layout;
    auto& layout = runtime.AddSystem(std::make_unique<ScreenLayout>());
    Runtime* rt = &runtime;
    runtime.SetStage(Runtime::Stage::Layout, [&layout, rt](float) { layout.Apply(*rt); });
    return layout;
}

void ScreenLayout::Apply(Runtime& runtime)
{
    Scene& scene = runtime.scene();
    const Vec2 extent = runtime.CanvasExtent();
    if (valid_ && extent.x == extent_.x && extent.y == extent_.y && scene.structureVersion() == structure_ &&
        scene.loadCount() == loads_)
        return;
    const Vec2 extra = extent - Runtime::kCanvasReference;
    // Each top-level canvas spans the screen; a canvas inside another is a part of its tree.
    for (Canvas* canvas : scene.FindComponents<Canvas>(true)) {
        SceneObject& root = canvas->gameObject();
        if (canvas->worldSpace || InsideAnotherCanvas(root)) continue;
        if (UIRect* rect = root.GetComponent<UIRect>()) rect->size = extent;
        root.transform().SetLayoutShift({0, 0});
        for (SceneObject* child : root.children()) LayOut(*child, {0, 0}, extra);
    }
    valid_ = true;
    extent_ = extent;
    structure_ = scene.structureVersion();
    loads_ = scene.loadCount();
}

Vec2 LayoutDisplacement(const SceneObject& object)
{
    Vec2 at{0, 0};
    for (const SceneObject* o = &object; o; o = o->parent()) at = at + o->transform().layoutShift();
    return at;
}

void ReparentInLayout(Runtime& runtime, SceneObject& object, SceneObject* parent)
{
    Transform& t = object.transform();
    const Vec3 world = t.position();
    const float turn = t.rotation();
    const Vec2 scale = t.lossyScale();
    const Vec2 had = LayoutDisplacement(object);
    const Vec2 under = parent ? LayoutDisplacement(*parent) : Vec2{0, 0};
    ScreenAnchor* anchor = object.GetComponent<ScreenAnchor>();
    const bool same = std::abs(had.x - under.x) < 1e-3f && std::abs(had.y - under.y) < 1e-3f;
    if ((!anchor && !same) || (anchor && anchor->carried)) {
        if (!anchor) {
            anchor = &object.AddComponent<ScreenAnchor>();
            anchor->carried = true;
        }
        // The share of the extra room it was given, in each direction (under a parent that gives
        // it the same, the anchor asks for nothing more than the parent does).
        const Vec2 half = (runtime.CanvasExtent() - Runtime::kCanvasReference) * 0.5f;
        anchor->follow = {half.x > 0 ? had.x / half.x : 0, half.y > 0 ? had.y / half.y : 0};
        anchor->grow = {0, 0};
    }
    // Its displacement stays what it was: the part the new parent does not give it is its own. Its
    // place, turn and size on the screen stay too.
    object.SetParent(parent, false);
    t.SetLayoutShift(had - under);
    t.SetPosition(world);
    t.SetRotation(turn);
    const Vec2 up = parent ? parent->transform().lossyScale() : Vec2{1, 1};
    const Vec3 own = t.localScale();
    t.SetLocalScale({up.x != 0 ? scale.x / up.x : own.x, up.y != 0 ? scale.y / up.y : own.y, own.z});
}

Vec2 FollowLayout(Runtime& runtime, Vec2 reference)
{
    CanvasOrder order;
    order.Refresh(runtime.scene());
    const auto& nodes = order.nodes();
    const auto& trees = order.trees();
    // As PointerSystem::InterfaceTargetAt finds a press, with every rectangle put back where the
    // reference canvas has it.
    for (auto tree = trees.rbegin(); tree != trees.rend(); ++tree) {
        if (!tree->canvas->isActiveAndEnabled() || tree->canvas->worldSpace) continue;
        for (std::size_t i = tree->end; i-- > tree->first;) {
            const CanvasOrder::Node& n = nodes[i];
            const UIRect* rect = n.rect;
            if (!rect || !rect->raycastTarget || !rect->enabled() || !n.object->activeInHierarchy()) continue;
            const Vec2 moved = LayoutDisplacement(*n.object);
            // The reference point lies in the element as the reference canvas has it.
            if (!rect->ContainsCanvasPoint(reference + moved)) continue;
            bool through = false;
            for (int g = n.group ? int(i) : n.groupUp; g >= 0 && !through;
                 g = nodes[std::size_t(g)].groupUp) {
                const GroupAlpha* group = nodes[std::size_t(g)].group;
                through = group->enabled() && !group->blocksRaycasts;
            }
            if (!through) return reference + moved;
        }
    }
    return reference;
}

}  // namespace ink
