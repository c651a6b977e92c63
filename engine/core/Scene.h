#pragma once
// The scene: owns every scene object, keeps the component registry in creation order, destroys
// objects at the end of the frame and rebuilds itself from its builder on reload.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"

namespace ink {

class Runtime;

class Scene
{
  public:
    using Builder = std::function<void(Scene&)>;
    explicit Scene(Runtime& runtime);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return *runtime_; }

    // Creates an object; under `parent` when given, else at the root.
    SceneObject& CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // Copies a template object (components with their field values, children, tags, flags) under
    // `parent`. Refs inside the copied tree point into the copy; refs outside it are kept.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                             bool worldPositionStays = false);

    // Destruction happens at the end of the frame; until then the object stays in the hierarchy.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);

    // Active or not; roots in order, each searched depth first.
    SceneObject* Find(const std::string& name) const;
    std::vector<SceneObject*> FindWithTag(const std::string& tag) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Load: the builder lays out the scene; every Awake of the loaded scene runs before any Start.
    void SetBuilder(Builder builder) { builder_ = std::move(builder); }
    void Load();
    // Reload at the end of the frame: everything not persistent goes, the builder runs again.
    void RequestReload() { reloadRequested_ = true; }
    bool reloadRequested() const { return reloadRequested_; }
    int loadCount() const { return loadCount_; }
    // Why the last build failed (the builder threw), empty when it finished. The failure is on the
    // error log too; what was built before it stays in the scene.
    const std::string& buildFailure() const { return buildFailure_; }

    // Frame phases, called by the runtime.
    void RunStartAndUpdate();
    void RunLateUpdate();
    void EndOfFrame();  // deferred destruction, then a pending reload
    void DestroyAll();

    // True while a builder runs: lifecycle hooks wait until the build has finished.
    bool building() const { return building_; }

    // Changes whenever an object or component is added, marked for destruction or removed, or an
    // object moves in the hierarchy: whoever keeps a list drawn from the tree (drawing order,
    // press targets) rebuilds it then. Active flags and enabled states are not counted.
    uint64_t structureVersion() const { return structureVersion_; }
    // Changes whenever an object is switched on or off (SceneObject::SetActive): a list that
    // leaves out what is inactive is drawn up again then.
    uint64_t activationVersion() const { return activationVersion_; }
    // Where a component stands in creation order: earlier components have smaller numbers.
    static std::size_t CreationRank(const Component& c);

    // Components in creation order (entries may be null after destruction until compacted).
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (auto* c : registry_)
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled()))
                out.push_back(t);
        return out;
    }
    template <class T>
    T* FindComponent(bool includeInactive = false) const
    {
        for (auto* c : registry_)
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) return t;
        return nullptr;
    }

  private:
    friend class SceneObject;
    friend class Component;
    void Register(Component& c);
    void Unregister(Component& c);
    void DestroyNow(SceneObject& object);
    SceneObject& CloneTree(const SceneObject& original, SceneObject* parent, CloneContext& ctx,
                           std::vector<Component*>& created);
    void Compact();

    Runtime* runtime_;
    Builder builder_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::unordered_map<const SceneObject*, std::size_t> index_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> registry_;
    std::vector<std::pair<SceneObject*, std::shared_ptr<Lifetime>>> pendingDestroy_;
    // With their lifetimes: a component may be freed with its object before the frame ends.
    std::vector<std::pair<Component*, std::shared_ptr<Lifetime>>> pendingComponentDestroy_;
    bool building_ = false;
    uint64_t structureVersion_ = 0;
    uint64_t activationVersion_ = 0;
    bool reloadRequested_ = false;
    bool hasHoles_ = false;
    int loadCount_ = 0;
    std::string buildFailure_;
};

}  // namespace ink
