#pragma once
// SCAFFOLD: the tween engine's interface as the runtime calls it.
namespace ink {

class TweenEngine {
public:
    void Tick(float dt) {}
    void OnSceneReload() {}  // drops tweens bound to objects that did not survive
    void Clear() {}
};

}  // namespace ink
