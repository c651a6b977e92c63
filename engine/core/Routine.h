#pragma once
// SCAFFOLD: the routine scheduler's interface as the runtime calls it. To be replaced by the real
// C++20 coroutine implementation.
#include <string>

namespace ink {

class Component;

class Routine {};

class RoutineScheduler {
public:
    void Start(Component* owner, const std::string& name, Routine routine) {}
    void Stop(Component* owner, const std::string& name) {}
    void StopAll(Component* owner) {}
    bool IsRunning(const Component* owner, const std::string& name) const { return false; }
    void Tick() {}           // once per frame after Update
    void OnPhysicsStep() {}  // after each physics step
    void Clear() {}
};

}  // namespace ink
