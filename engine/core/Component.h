#pragma once
// A component: behaviour attached to a scene object. The engine calls the lifecycle hooks through
// the failure guard, in this order: Awake (once, when the object is first active), OnEnable, Start
// (once, before the first Update), Update and LateUpdate every frame, OnDisable, OnDestroy.
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace ink {

class SceneObject;
class Transform;
class Scene;
class Runtime;
class Routine;

class Component : public Trackable
{
  public:
    Component() = default;
    Component(const Component& other);  // copies fields, never the owner or lifecycle state
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // Every component type can be copied with its field values (see INK_COMPONENT).
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    virtual const char* TypeName() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy() was called on it (it goes at the end of the frame).
    bool destroyed() const { return destroyed_; }

    // Timed routines owned by this component; they stop when it is disabled, deactivated or destroyed.
    void StartRoutine(const std::string& name, Routine routine);
    void StartRoutine(Routine routine);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

  private:
    friend class SceneObject;
    friend class Scene;
    void SetOwner(SceneObject* owner) { owner_ = owner; }
    // Brings the hook state in line with isActiveAndEnabled().
    void SyncActivation();
    void RunAwake();
    void RunDestroy();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableApplied_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    std::size_t registryIndex_ = 0;
};

}  // namespace ink

// Put inside every concrete component class: makes it copyable by template copies.
#define INK_COMPONENT(Type)                                           \
  public:                                                             \
    std::unique_ptr<::ink::Component> CloneComponent() const override \
    {                                                                 \
        return std::make_unique<Type>(*this);                         \
    }                                                                 \
    const char* TypeName() const override                             \
    {                                                                 \
        return #Type;                                                 \
    }                                                                 \
                                                                      \
  private:
