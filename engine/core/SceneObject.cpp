/*
 * Implements the object tree: linking parents and children, the effective active flag, lookups by
 * name or path, and attaching components. An object's sibling list is its parent's children_ or,
 * without a parent, the scene's roots_, and the functions that reorder or move it edit that list
 * directly. Changes of activity take two passes: the cached flags of the subtree are settled
 * first, then the components are synced, so hooks see finished flags. While a scene is being built
 * the second pass is left out. Moves and activity changes also raise the scene's version counters,
 * which tell list keepers to rebuild.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"

namespace ink {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name))
{
    // The transform goes straight into the list instead of through Attach, so it is the first
    // component and exists before others can be added.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->SetOwner(this);
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

// Works top down: a child reads its parent's cached flag, so that flag must already be right. A
// child switched on under an inactive parent gets false here and keeps activeSelf_.
void SceneObject::RefreshActiveInHierarchy()
{
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto* ch : children_) ch->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ++scene_->activationVersion_;
    RefreshActiveInHierarchy();
    if (!scene_->building()) PropagateActivation();
}

void SceneObject::PropagateActivation()
{
    // Hooks may add components or children while this runs: index, never hold iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->SyncActivation();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActivation();
}

SceneObject& SceneObject::GetChild(int index) const
{
    // childCount() is a signed int, so a negative index is caught here instead of wrapping round.
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child index " + std::to_string(index) + " outside 0.." +
                                std::to_string(childCount() - 1) + " of '" + name_ + "'");
    return *children_[index];
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const
{
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// Checks everything before touching a list, so a refused move leaves the tree as it was.
void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays)
{
    if (parent == parent_) return;
    // A cycle would make the walks up the parents and the recursion down the children endless.
    if (parent == this || (parent && parent->IsDescendantOf(*this)))
        throw std::invalid_argument("cannot parent '" + name_ + "' under its own subtree");
    if (parent && &parent->scene() != scene_) throw std::invalid_argument("parent is in another scene");
    // World values have to be read while the old parent is still linked; afterwards they would be
    // computed through the new one.
    Vec3 worldPos = transform_->position();
    float worldRot = transform_->rotation();
    Vec2 worldScale = transform_->lossyScale();
    bool wasActive = activeInHierarchy();

    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    ++scene_->structureVersion_;
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
    RefreshActiveInHierarchy();
    // The cached matrices still describe the old parent, and the setters below work through the
    // new one.
    transform_->Invalidate();

    if (worldPositionStays) {
        transform_->SetPosition(worldPos);
        transform_->SetRotation(worldRot);
        // World scale is divided by the new parent's: world 6 under a parent of 2 gives local 3.
        // An axis where the parent's scale is 0 keeps its local value, and so does z.
        Vec2 ps = parent_ ? parent_->transform().lossyScale() : Vec2{1, 1};
        Vec3 ls = transform_->localScale();
        transform_->SetLocalScale(
            {ps.x != 0 ? worldScale.x / ps.x : ls.x, ps.y != 0 ? worldScale.y / ps.y : ls.y, ls.z});
    }
    if (wasActive != activeInHierarchy() && !scene_->building()) PropagateActivation();
}

int SceneObject::GetSiblingIndex() const
{
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

// The index counts places after the object has been taken out: moving A to 1 in A, B, C gives B,
// A, C.
void SceneObject::SetSiblingIndex(int index)
{
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    ++scene_->structureVersion_;
}

void SceneObject::SetAsLastSibling()
{
    // Far beyond a real list but within int; the clamp turns it into the end of the list.
    SetSiblingIndex(static_cast<int>(1u << 30));
}

SceneObject* SceneObject::Find(const std::string& name) const
{
    // A match deep under the first child wins over a direct child that comes later.
    for (auto* ch : children_) {
        if (ch->name_ == name) return ch;
        if (auto* found = ch->Find(name)) return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindPath(const std::string& path) const
{
    const SceneObject* cur = this;
    std::size_t start = 0;
    // For "a/b" the first pass looks up "a" and sets start to 2, the second looks up "b" and
    // stops. Of several children with the same name the first is followed, with no going back to
    // try another.
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (auto* ch : cur->children_)
            if (ch->name_ == part) {
                next = ch;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur);
}

bool SceneObject::persistent() const
{
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->persistent_) return true;
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> c)
{
    // The owner must be set before registration and activation, which may ask the component for
    // its object.
    c->SetOwner(this);
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->Register(ref);
    if (!scene_->building()) ref.SyncActivation();
}

}  // namespace ink
