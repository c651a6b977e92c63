#pragma once
// SCAFFOLD: touch and key input as the runtime calls it.
namespace ink {

class Input {
public:
    void BeginFrame() {}  // turns the events queued since the last frame into this frame's state
};

}  // namespace ink
