#pragma once
// SCAFFOLD: routes press, release, click and drag events to the topmost target under the pointer.
namespace ink {

class Runtime;

class PointerSystem {
public:
    explicit PointerSystem(Runtime& runtime) {}
    void Process() {}  // once per frame, after Input::BeginFrame
};

}  // namespace ink
