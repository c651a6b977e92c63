#include "engine/core/Component.h"

#include "engine/core/Guard.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace ink {

Component::Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Runtime& Component::runtime() const { return owner_->scene().runtime(); }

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
    if (destroyed_) return;
    bool shouldRun = isActiveAndEnabled();
    if (shouldRun && owner_->activeInHierarchy()) RunAwake();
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
    if (enableApplied_) {
        enableApplied_ = false;
        Guarded(TypeName(), [&] { OnDisable(); });
    }
    StopAllRoutines();
    destroyed_ = true;
    if (awoken_) Guarded(TypeName(), [&] { OnDestroy(); });
    MarkDead();
}

void Component::StartRoutine(const std::string& name, Routine routine)
{
    runtime().routines().Start(this, name, std::move(routine));
}
void Component::StartRoutine(Routine routine) { StartRoutine(std::string(), std::move(routine)); }
void Component::StopRoutine(const std::string& name) { runtime().routines().Stop(this, name); }
void Component::StopAllRoutines()
{
    if (owner_) runtime().routines().StopAll(this);
}
bool Component::IsRoutineRunning(const std::string& name) const
{
    return owner_ && runtime().routines().IsRunning(this, name);
}

}  // namespace ink
