#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace ink {

Component::Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}

Transform& Component::transform() const
{
    return owner_->transform();
}
Scene& Component::scene() const
{
    return owner_->scene();
}
Runtime& Component::runtime() const
{
    return owner_->scene().runtime();
}

bool Component::isActiveAndEnabled() const
{
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ && !owner_->scene().building()) SyncActivation();
}

void Component::RunAwake()
{
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    Guarded(TypeName(), [&] { Awake(); });
}

void Component::SyncActivation()
{
    if (destroyed_ || !owner_) return;
    // Awake belongs to the object becoming active, whether or not this component is enabled.
    if (owner_->activeInHierarchy()) RunAwake();
    bool shouldRun = isActiveAndEnabled();  // Awake may have changed it
    if (shouldRun && !enableApplied_) {
        enableApplied_ = true;
        Guarded(TypeName(), [&] { OnEnable(); });
    } else if (!shouldRun && enableApplied_) {
        enableApplied_ = false;
        StopAllRoutines();
        Guarded(TypeName(), [&] { OnDisable(); });
    }
}

void Component::RunDestroy()
{
    if (destroyed_) return;
    // A hook may take this component's object (and so this component) with it: hold on to the
    // lifetime and touch nothing of ours once it reads dead.
    std::shared_ptr<Lifetime> life = GetLifetime();
    destroyed_ = true;  // no second run and no new routines from here on
    StopAllRoutines();
    if (enableApplied_) {
        enableApplied_ = false;
        Guarded(TypeName(), [&] { OnDisable(); });
        if (!life->alive) return;
    }
    if (awoken_) Guarded(TypeName(), [&] { OnDestroy(); });
    life->alive = false;
}

void Component::StartRoutine(const std::string& name, Routine routine)
{
    if (!owner_) throw std::logic_error("a routine needs a component that is on an object");
    runtime().routines().Start(this, name, std::move(routine));
}
void Component::StartRoutine(Routine routine)
{
    StartRoutine(std::string(), std::move(routine));
}
void Component::StopRoutine(const std::string& name)
{
    if (owner_) runtime().routines().Stop(this, name);
}
void Component::StopAllRoutines()
{
    if (owner_) runtime().routines().StopAll(this);
}
bool Component::IsRoutineRunning(const std::string& name) const
{
    return owner_ && runtime().routines().IsRunning(this, name);
}

}  // namespace ink
