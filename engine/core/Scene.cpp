/*
 * Owns the objects of a scene and the order in which their component hooks run. Ownership sits in
 * objects_, while roots_, the child lists and registry_ hold plain pointers into it, so each
 * removal has to clear those too. Loading and the per-frame passes walk registry_ by index; a
 * removed component leaves a null there until Compact closes the gaps. Destroy only queues, and
 * EndOfFrame empties the queues, then reloads if asked. Since hooks can free or create objects at
 * nearly every step, raw pointers kept across a hook travel with a shared Lifetime that is checked
 * before use.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"

namespace ink {
namespace {
// Pairs each pointer with its lifetime, so a loop whose hooks change the source list can still
// tell which objects are left. The shared Lifetime stays readable after its object has gone.
std::vector<std::pair<SceneObject*, std::shared_ptr<Lifetime>>> Snapshot(
    const std::vector<SceneObject*>& list)
{
    std::vector<std::pair<SceneObject*, std::shared_ptr<Lifetime>>> out;
    out.reserve(list.size());
    for (auto* o : list) out.emplace_back(o, o->GetLifetime());
    return out;
}
}  // namespace

Scene::Scene(Runtime& runtime) : runtime_(&runtime) {}
Scene::~Scene()
{
    // Must run while the members still exist: the destroy hooks and Unregister work on roots_,
    // registry_ and index_. After an earlier DestroyAll it finds no roots and does little.
    DestroyAll();
}

SceneObject& Scene::CreateObject(const std::string& name, SceneObject* parent)
{
    auto obj = std::make_unique<SceneObject>(*this, name);
    SceneObject& ref = *obj;
    ++structureVersion_;
    // Taken before the push, so the size is the slot the object is about to fill. DestroyNow
    // relies on this map to find an object without a search.
    index_[&ref] = objects_.size();
    objects_.push_back(std::move(obj));
    roots_.push_back(&ref);
    if (parent) ref.SetParent(parent, false);
    return ref;
}

// Copies depth first, recording each original and its copy in ctx. Refs are not settled here,
// because one may point to a part of the tree that is copied later; Instantiate resolves them once
// the whole tree exists.
SceneObject& Scene::CloneTree(const SceneObject& original, SceneObject* parent, CloneContext& ctx,
                              std::vector<Component*>& created)
{
    SceneObject& copy = CreateObject(original.name_);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    ctx.MapTarget(&original, &copy);
    Transform& t = copy.transform();
    t.SetLocalPosition(original.transform_->localPosition());
    t.SetLocalRotation(original.transform_->localRotation());
    t.SetLocalScale(original.transform_->localScale());
    ctx.MapTarget(original.transform_, &t);
    for (const auto& c : original.components_) {
        // CreateObject has already given the copy a transform, whose values were set above, so
        // cloning the original's would add a second one.
        if (c.get() == original.transform_ || c->destroyed_) continue;
        std::unique_ptr<Component> clone = c->CloneComponent();
        ctx.MapTarget(c.get(), clone.get());
        clone->SetOwner(&copy);
        created.push_back(clone.get());
        Register(*clone);
        copy.components_.push_back(std::move(clone));
    }
    if (parent) {
        // CreateObject listed the copy as a root; left there, it would be reached both from roots_
        // and from its parent.
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &copy), roots_.end());
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    for (auto* ch : original.children_) CloneTree(*ch, &copy, ctx, created);
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays)
{
    std::vector<Component*> created;
    SceneObject* root = nullptr;
    {
        CloneContext ctx;
        root = &CloneTree(original, nullptr, ctx, created);
        ctx.Resolve();
    }
    root->RefreshActiveInHierarchy();  // the copy set its flags directly
    // Attached before activation is propagated, so hooks that run then find the copy in its final
    // place.
    if (parent) root->SetParent(parent, worldPositionStays);
    root->transform().Invalidate();
    // During a build the hooks are left to Load, which runs them over everything registered once
    // the builder has returned.
    if (!building_) root->PropagateActivation();
    return *root;
}

void Scene::Register(Component& c)
{
    ++structureVersion_;
    c.registryIndex_ = registry_.size();
    registry_.push_back(&c);
}

// Blanks the slot instead of erasing it, so loops in progress and the other components' indices
// stay right: removing b from [a, b, c] gives [a, null, c], with c still at 2. The identity check
// keeps a repeated call from blanking another component's slot.
void Scene::Unregister(Component& c)
{
    ++structureVersion_;
    if (c.registryIndex_ < registry_.size() && registry_[c.registryIndex_] == &c) {
        registry_[c.registryIndex_] = nullptr;
        hasHoles_ = true;
    }
}

void Scene::Destroy(SceneObject& object)
{
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    ++structureVersion_;
    // The lifetime lets EndOfFrame skip an object that was freed by other means before its turn.
    pendingDestroy_.emplace_back(&object, object.GetLifetime());
}

void Scene::Destroy(Component& component)
{
    if (&component == component.owner_->transform_)
        throw std::invalid_argument("a transform is destroyed with its object");
    pendingComponentDestroy_.emplace_back(&component, component.GetLifetime());
    ++structureVersion_;
}

void Scene::DestroyImmediate(SceneObject& object)
{
    DestroyNow(object);
}

void Scene::DestroyNow(SceneObject& object)
{
    if (object.beingDestroyed_) return;  // a hook destroyed it again while it goes
    // Hooks first for the whole subtree, then free children before parents. Objects are marked as
    // they are collected so that a hook destroying one of them cannot free it under us; children
    // are collected after their parent's hooks, so children made by a hook go too.
    std::vector<SceneObject*> subtree{&object};
    object.beingDestroyed_ = true;
    auto collectChildren = [&](SceneObject* o) {
        bool found = false;
        for (auto* ch : o->children_)
            if (!ch->beingDestroyed_) {
                ch->beingDestroyed_ = true;
                subtree.push_back(ch);
                found = true;
            }
        return found;
    };
    std::size_t hooked = 0;
    for (bool more = true; more;) {
        for (; hooked < subtree.size(); ++hooked) {
            SceneObject* o = subtree[hooked];
            o->destroyPending_ = true;
            // Indexed, with the size read on each round, because a hook may add components to this
            // object and so move the vector's storage.
            for (std::size_t k = 0; k < o->components_.size(); ++k) {
                Component& c = *o->components_[k];
                c.RunDestroy();
                Unregister(c);
            }
            collectChildren(o);
        }
        // A hook may have added a child to an object whose hooks already ran.
        more = false;
        // The |= evaluates its right side each time, so every object is searched even after one
        // has yielded a new child. The outer loop ends when a full search finds none.
        for (std::size_t i = 0; i < hooked; ++i) more |= collectChildren(subtree[i]);
    }
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.parent_ = nullptr;
    // Parents were collected before their children, so walking backwards frees children first and
    // leaves the parents alive for the IsDescendantOf test.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        // A hook may have moved a child out of the dying subtree: it stays, without components.
        if (o != &object && !o->IsDescendantOf(object)) {
            // With the flags cleared, a later Destroy or DestroyNow on this object takes effect
            // again.
            o->beingDestroyed_ = o->destroyPending_ = false;
            continue;
        }
        auto found = index_.find(o);
        if (found == index_.end()) continue;
        std::size_t idx = found->second;
        index_.erase(found);
        // Fills the gap with the last object, avoiding a shift of the rest: removing B from [A, B,
        // C, D] gives [A, D, C], and D's index becomes 1. The order of objects_ therefore means
        // nothing.
        if (idx != objects_.size() - 1) {
            std::swap(objects_[idx], objects_.back());
            index_[objects_[idx].get()] = idx;
        }
        objects_.pop_back();
    }
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [](const auto& p) { return !p.second->alive; }),
                          pendingDestroy_.end());
}

SceneObject* Scene::Find(const std::string& name) const
{
    for (auto* r : roots_) {
        if (r->name_ == name) return r;
        if (auto* f = r->Find(name)) return f;
    }
    return nullptr;
}

// Skips inactive objects, unlike Find. Results come in storage order, which destruction shuffles,
// so callers cannot rely on it matching the hierarchy.
std::vector<SceneObject*> Scene::FindWithTag(const std::string& tag) const
{
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::Load()
{
    building_ = true;
    ++loadCount_;
    // Components registered before this point, such as those of persistent objects on a reload,
    // are left out of the two hook loops below.
    std::size_t first = registry_.size();
    buildFailure_.clear();
    if (builder_) {
        try {
            builder_(*this);
        } catch (const std::exception& e) {
            buildFailure_ = e.what();
        } catch (...) {
            buildFailure_ = "unknown failure";
        }
        if (!buildFailure_.empty()) Log::Error("the scene could not be built: " + buildFailure_);
    }
    building_ = false;
    // The interface stands where this screen puts it before anything looks at it.
    runtime_->LayOutInterface();
    // Every creation hook of the loaded scene runs before any scene-start work.
    for (std::size_t i = first; i < registry_.size(); ++i)
        if (auto* c = registry_[i]; c && c->owner_->activeInHierarchy()) c->RunAwake();
    // A second loop, so that no component is synced before the Awake loop has finished. Both loops
    // read the size afresh and so reach components registered by the hooks themselves.
    for (std::size_t i = first; i < registry_.size(); ++i)
        if (auto* c = registry_[i]) c->SyncActivation();
}

void Scene::RunStartAndUpdate()
{
    // The count is fixed for both loops: a component added by a Start or Update waits for the next
    // frame. One started in the first loop gets its first Update in the same frame, if still
    // active and enabled.
    std::size_t n = registry_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            Guarded(c->TypeName(), [&] { c->Start(); });
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) Guarded(c->TypeName(), [&] { c->Update(); });
    }
}

void Scene::RunLateUpdate()
{
    std::size_t n = registry_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) Guarded(c->TypeName(), [&] { c->LateUpdate(); });
    }
}

std::size_t Scene::CreationRank(const Component& c)
{
    // A position, not a lasting id: Compact can lower it, so compare ranks read at the same time.
    return c.registryIndex_;  // compacting keeps the order
}

// Shifts entries down and renumbers them, [a, null, c] becoming [a, c] with c at 1. It must not
// run while a loop is walking registry_ by index.
void Scene::Compact()
{
    if (!hasHoles_) return;
    registry_.erase(std::remove(registry_.begin(), registry_.end(), nullptr), registry_.end());
    for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
    hasHoles_ = false;
}

void Scene::EndOfFrame()
{
    // Destruction may queue more destruction (OnDestroy hooks); drain until quiet.
    while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
        // Moved to a local list so that hooks can queue more without disturbing this loop; the
        // outer while picks up the additions.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& [c, life] : comps) {
            // Also covers a component that was queued twice or that went with its object earlier.
            if (!life->alive || c->destroyed_) continue;
            SceneObject* owner = c->owner_;
            auto ownerLife = owner->GetLifetime();
            c->RunDestroy();
            if (!ownerLife->alive) continue;  // its OnDestroy took the whole object with it
            // If the owner had gone, c would be freed as well, hence the check above. The registry
            // entry is cleared before the erase frees the component.
            Unregister(*c);
            auto& list = owner->components_;
            Component* gone = c;  // clang 14 cannot capture a structured binding
            list.erase(std::remove_if(list.begin(), list.end(), [gone](auto& p) { return p.get() == gone; }),
                       list.end());
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& [o, life] : objs)
            if (life->alive) DestroyNow(*o);
    }
    if (reloadRequested_) {
        // Cleared before the work, so a reload requested by a hook during this one is kept for the
        // next EndOfFrame.
        reloadRequested_ = false;
        for (auto& [r, life] : Snapshot(roots_))
            if (life->alive && !r->persistent_) DestroyNow(*r);
        runtime_->tweens().OnSceneReload();
        // Closes the gaps left by the destroyed objects first, so Load appends right after the
        // surviving components.
        Compact();
        Load();
    }
    Compact();
}

void Scene::DestroyAll()
{
    // A hook may destroy or create roots while this runs: check each before use, then go again.
    for (int pass = 0; pass < 8 && !roots_.empty(); ++pass)
        for (auto& [r, life] : Snapshot(roots_))
            if (life->alive) DestroyNow(*r);
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
    Compact();
}

}  // namespace ink
