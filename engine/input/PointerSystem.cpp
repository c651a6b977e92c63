/*
 * Keeps one open press per finger id from touch-down to lift and routes pointer events through it.
 * Process drives the rest: it cancels presses whose touch is gone, then sends this frame's touches
 * to Begin, Move or End. Begin hit-tests, interface before colliders, and stores the handler
 * objects found, so later events follow those objects rather than what the finger has moved over.
 * Deliver looks the components up anew for each event, since the scene may have changed.
 */
#include "engine/input/PointerSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/UIRect.h"

namespace ink {
namespace {

template <class H>
bool HasHandler(const SceneObject& o)
{
    for (auto& c : o.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The target itself or its nearest ancestor with an enabled handler of kind H.
template <class H>
SceneObject* FindHandler(SceneObject* target)
{
    for (SceneObject* o = target; o; o = o->parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

// One kind of drag interface is enough, and the whole gesture then goes to that object. A child
// with just OnEndDrag therefore keeps a parent's OnDrag from being called.
SceneObject* FindDragHandler(SceneObject* target)
{
    for (SceneObject* o = target; o; o = o->parent())
        if (HasHandler<IDragHandler>(*o) || HasHandler<IBeginDragHandler>(*o) ||
            HasHandler<IEndDragHandler>(*o))
            return o;
    return nullptr;
}

// Calls `call` on every enabled handler of kind H on the object, each inside the guard. The list is
// taken first: a handler may add or remove components.
template <class H, class F>
void Deliver(const Ref<SceneObject>& object, const char* what, PointerEvent e, F call)
{
    SceneObject* o = object.get();
    if (!o || !o->activeInHierarchy()) return;
    e.target = o;
    std::vector<Ref<Component>> list;
    for (auto& c : o->components())
        if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
    for (auto& ref : list) {
        // Checked again right before its call, as a handler earlier in the list may have disabled
        // or removed this one.
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(c);
        Guarded(what, [&] { call(*h, e); });
    }
}

}  // namespace

PointerSystem::PointerSystem(Runtime& runtime) : runtime_(&runtime) {}

float PointerSystem::DragThresholdPixels() const
{
    return kReferenceDragThreshold * runtime_->CanvasScale();
}

SceneObject* PointerSystem::InterfaceTargetAt(Vec2 screenPos) const
{
    // Refresh has to come before nodes and trees are read, because tree ranges and group links are
    // indexes into the node list.
    order_.Refresh(runtime_->scene());
    const auto& nodes = order_.nodes();
    const auto& trees = order_.trees();
    Vec2 point = runtime_->ScreenToCanvas(screenPos);
    Camera* cam = Camera::Main(runtime_->scene());
    // Top-level canvases from the top; each tree from its last-drawn element back: the first
    // element found that takes presses is the topmost.
    for (auto tree = trees.rbegin(); tree != trees.rend(); ++tree) {
        if (!tree->canvas->isActiveAndEnabled()) continue;
        if (tree->canvas->worldSpace && !cam) continue;
        const Vec2 at = tree->canvas->worldSpace ? cam->ScreenToWorld(screenPos) : point;
        // Counts down without taking the unsigned index below zero: first 3 and end 6 visit 5, 4,
        // 3, and an empty range visits nothing.
        for (std::size_t i = tree->end; i-- > tree->first;) {
            const CanvasOrder::Node& n = nodes[i];
            const UIRect* rect = n.rect;
            if (!rect || !rect->raycastTarget || !rect->enabled() || !n.object->activeInHierarchy()) continue;
            if (!rect->ContainsCanvasPoint(at)) continue;
            // A group (on it or above it) that does not block raycasts lets presses through.
            bool through = false;
            // Starts at the element's own group, else at the nearest group above, and follows
            // groupUp until it is negative. One enabled group that does not block is enough; a
            // blocking group in between does not win the press back. The search then goes on to
            // elements drawn beneath.
            for (int g = n.group ? int(i) : n.groupUp; g >= 0 && !through;
                 g = nodes[std::size_t(g)].groupUp) {
                const GroupAlpha* group = nodes[std::size_t(g)].group;
                through = group->enabled() && !group->blocksRaycasts;
            }
            if (!through) return n.object;
        }
    }
    return nullptr;
}

SceneObject* PointerSystem::TargetAt(Vec2 screenPos) const
{
    if (SceneObject* ui = InterfaceTargetAt(screenPos)) return ui;
    Camera* cam = Camera::Main(runtime_->scene());
    if (!cam) return nullptr;
    Collider* c = PhysicsWorld::Of(*runtime_).OverlapPoint(cam->ScreenToWorld(screenPos));
    return c ? &c->gameObject() : nullptr;
}

bool PointerSystem::IsPointerOverInterface() const
{
    for (const Touch& t : Input::Of(*runtime_).touches())
        if (IsPointerOverInterface(t.position)) return true;
    return false;
}

bool PointerSystem::IsDragging(int pointerId) const
{
    auto it = presses_.find(pointerId);
    // Process takes the press out of the map before calling End, so this is already false while
    // OnPointerUp and OnEndDrag run.
    return it != presses_.end() && it->second.dragging;
}

void PointerSystem::Process()
{
    // Presses whose finger vanished without an end (the input was reset) are closed as canceled.
    const auto& touches = Input::Of(*runtime_).touches();
    for (auto it = presses_.begin(); it != presses_.end();) {
        bool listed = false;
        for (const Touch& t : touches) listed = listed || t.fingerId == it->first;
        if (!listed) {
            Touch gone{
                it->first, it->second.lastPosition, {}, TouchPhase::Canceled, it->second.pressPosition};
            // Copied and erased before End calls handlers, so the loop holds no iterator to the
            // closed press and handlers no longer find it in the map.
            Press p = it->second;
            it = presses_.erase(it);
            End(gone, p, true);
        } else {
            ++it;
        }
    }
    // Handlers may push input or change the scene; work from a copy of this frame's touches.
    std::vector<Touch> frame = touches;
    for (const Touch& t : frame) {
        if (t.phase == TouchPhase::Began) {
            Begin(t);
            continue;
        }
        auto it = presses_.find(t.fingerId);
        if (it == presses_.end()) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Press p = it->second;
            presses_.erase(it);
            End(t, p, t.phase == TouchPhase::Canceled);
        } else {
            Move(t, it->second);
        }
    }
}

void PointerSystem::Begin(const Touch& t)
{
    Press p;
    p.pressPosition = p.lastPosition = t.position;
    SceneObject* target = TargetAt(t.position);
    p.target = target;
    // Each kind is searched separately from the same target, so one press can serve several
    // objects: with a button inside a scrolling list, the click can go to the button and the drag
    // to the list.
    p.downHandler = FindHandler<IPointerDownHandler>(target);
    p.upHandler = FindHandler<IPointerUpHandler>(target);
    p.clickHandler = FindHandler<IPointerClickHandler>(target);
    p.dragHandler = FindDragHandler(target);
    presses_[t.fingerId] = p;

    PointerEvent e{t.fingerId, t.position, t.position, {}, nullptr};
    Deliver<IPointerDownHandler>(p.downHandler, "OnPointerDown", e,
                                 [](IPointerDownHandler& h, const PointerEvent& ev) { h.OnPointerDown(ev); });
}

void PointerSystem::Move(const Touch& t, Press& p)
{
    // lastPosition moves on even below the threshold, so the first drag event carries just the
    // latest step. With a threshold of 10 and x at 0, 6, 12, the move to 6 sends nothing and the
    // move to 12 sends OnBeginDrag and OnDrag with a delta of 6.
    Vec2 delta = t.position - p.lastPosition;
    p.lastPosition = t.position;
    PointerEvent e{t.fingerId, t.position, p.pressPosition, delta, nullptr};
    if (!p.dragging) {
        // Measured from the press point, so slow movement adds up. Without a drag handler the
        // press stays eligible for a click however far the finger strays.
        if (!p.dragHandler || (t.position - p.pressPosition).Length() < DragThresholdPixels()) return;
        p.dragging = true;
        p.clickEligible = false;
        Ref<SceneObject> drag = p.dragHandler;
        Deliver<IBeginDragHandler>(drag, "OnBeginDrag", e,
                                   [](IBeginDragHandler& h, const PointerEvent& ev) { h.OnBeginDrag(ev); });
        Deliver<IDragHandler>(drag, "OnDrag", e,
                              [](IDragHandler& h, const PointerEvent& ev) { h.OnDrag(ev); });
        return;
    }
    if (delta.x == 0 && delta.y == 0) return;
    Deliver<IDragHandler>(p.dragHandler, "OnDrag", e,
                          [](IDragHandler& h, const PointerEvent& ev) { h.OnDrag(ev); });
}

// Events go out in this order: outstanding drag movement, release, click, end of drag. A canceled
// press sends just the release and, if it was dragging, OnEndDrag, so handlers can still undo what
// the press began.
void PointerSystem::End(const Touch& t, Press& p, bool canceled)
{
    Vec2 delta = t.position - p.lastPosition;
    PointerEvent e{t.fingerId, t.position, p.pressPosition, delta, nullptr};
    // The last movement before the lift still counts towards a drag.
    if (!canceled && !p.dragging && p.dragHandler &&
        (t.position - p.pressPosition).Length() >= DragThresholdPixels()) {
        p.dragging = true;
        p.clickEligible = false;
        Deliver<IBeginDragHandler>(p.dragHandler, "OnBeginDrag", e,
                                   [](IBeginDragHandler& h, const PointerEvent& ev) { h.OnBeginDrag(ev); });
        Deliver<IDragHandler>(p.dragHandler, "OnDrag", e,
                              [](IDragHandler& h, const PointerEvent& ev) { h.OnDrag(ev); });
    } else if (p.dragging && !canceled && (delta.x != 0 || delta.y != 0)) {
        Deliver<IDragHandler>(p.dragHandler, "OnDrag", e,
                              [](IDragHandler& h, const PointerEvent& ev) { h.OnDrag(ev); });
    }

    Deliver<IPointerUpHandler>(p.upHandler, "OnPointerUp", e,
                               [](IPointerUpHandler& h, const PointerEvent& ev) { h.OnPointerUp(ev); });
    if (!canceled && p.clickEligible && p.clickHandler) {
        // Hit-tested after OnPointerUp, so scene changes made there count. Handler objects are
        // compared, not targets: pressing a button's label and lifting on its icon is a click.
        SceneObject* releasedOn = FindHandler<IPointerClickHandler>(TargetAt(t.position));
        if (releasedOn && releasedOn == p.clickHandler.get())
            Deliver<IPointerClickHandler>(
                p.clickHandler, "OnPointerClick", e,
                [](IPointerClickHandler& h, const PointerEvent& ev) { h.OnPointerClick(ev); });
    }
    if (p.dragging)
        Deliver<IEndDragHandler>(p.dragHandler, "OnEndDrag", e,
                                 [](IEndDragHandler& h, const PointerEvent& ev) { h.OnEndDrag(ev); });
}

}  // namespace ink
