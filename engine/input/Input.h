#pragma once
// SCAFFOLD: touch and key input as the runtime and the window feed it. To be replaced by the real
// implementation, keeping these feeding methods.
#include "engine/core/Math.h"

namespace ink {

class Input {
public:
    // Raw events from the window or a script, in screen pixels; they take effect at BeginFrame.
    void PushTouchDown(int fingerId, Vec2 screenPos) {}
    void PushTouchMove(int fingerId, Vec2 screenPos) {}
    void PushTouchUp(int fingerId, Vec2 screenPos) {}
    void PushBackKey() {}

    void BeginFrame() {}  // turns the events queued since the last frame into this frame's state
};

}  // namespace ink
