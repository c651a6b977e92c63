/*
 * Declares the node of the scene tree and the component queries that run on it. An object owns its
 * components, while its links to parent, children and scene are plain pointers. Queries match by
 * dynamic_cast and pass over components already marked destroyed; the tree-wide ones are built on
 * the single-object ones and recurse through children or climb through parents. AddComponent
 * builds the component and hands it to Attach, which links it to the object and the scene.
 */
#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform, components and ordered
// children. The scene owns every object; parents only order them.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace ink {

// Declared, not included: Scene.h includes this header.
class Scene;

class SceneObject final : public Trackable
{
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    // Names are not indexed; lookups compare them as they walk, so a new name counts at once.
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }  // cached: read every frame
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Signed, so that index checks can compare it with negative values.
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject& GetChild(int index) const;  // throws std::out_of_range
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const SceneObject& ancestor) const;
    // Depth-first search of the descendants (not this object) by name; nullptr when absent.
    SceneObject* Find(const std::string& name) const;
    // A path of child names separated by '/', relative to this object.
    SceneObject* FindPath(const std::string& path) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        // The component is constructed before it has an owner, so its constructor cannot use its
        // object yet.
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Moving the unique_ptr does not move the component, so this reference outlives the
        // hand-over to Attach.
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Returns the first match in the order of adding. T may also be an interface that the
    // component implements, since the match is a dynamic_cast.
    template <class T>
    T* GetComponent() const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Tries this object first, then the children depth first. An inactive object ends the search
    // of its whole branch unless includeInactive is set; whether a component is enabled is not
    // looked at.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Starts at this object and climbs to the root, whether or not the objects are active.
    template <class T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // The raw list: unlike GetComponents it does not filter out components marked destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Kept when the scene reloads (applies to the whole subtree; only root objects may persist).
    void SetPersistent(bool persistent) { persistent_ = persistent; }
    // True when this object or one of its ancestors carries the flag.
    bool persistent() const;

    bool destroyPending() const { return destroyPending_; }

  private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActivation();
    void RefreshActiveInHierarchy();  // recomputes the cached flag for this subtree
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        // The cached flag already includes the ancestors, so an inactive object rules out
        // everything below it.
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : children_) ch->CollectInChildren(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch, kept while an ancestor is inactive so that the old state returns
    // with the ancestor.
    bool activeSelf_ = true;
    // Own switch and all ancestors' switches combined; RefreshActiveInHierarchy must run after a
    // change to either.
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool beingDestroyed_ = false;  // inside Scene::DestroyNow
    SceneObject* parent_ = nullptr;
    // Order matters here: it is the sibling index and the search order.
    std::vector<SceneObject*> children_;
    // Held by pointer, so components keep their address when the list grows.
    std::vector<std::unique_ptr<Component>> components_;
    // Points at the entry the constructor put into components_; not a second owner.
    Transform* transform_ = nullptr;
};

}  // namespace ink
