// Input and pointer events come into a runtime together: touches a runtime takes always reach
// their targets.
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"

namespace ink {
namespace {

void AddInputSystems(Runtime& runtime)
{
    auto& input = runtime.AddSystem(std::make_unique<Input>());
    auto& pointer = runtime.AddSystem(std::make_unique<PointerSystem>(runtime));
    runtime.SetStage(Runtime::Stage::Input, [&input](float) { input.BeginFrame(); });
    runtime.SetStage(Runtime::Stage::PointerEvents, [&pointer](float) { pointer.Process(); });
}

}  // namespace

Input& Input::Of(Runtime& runtime)
{
    if (auto* input = runtime.FindSystem<Input>()) return *input;
    AddInputSystems(runtime);
    return *runtime.FindSystem<Input>();
}

PointerSystem& PointerSystem::Of(Runtime& runtime)
{
    if (auto* pointer = runtime.FindSystem<PointerSystem>()) return *pointer;
    AddInputSystems(runtime);
    return *runtime.FindSystem<PointerSystem>();
}

}  // namespace ink
