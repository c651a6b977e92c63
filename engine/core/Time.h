#pragma once
// Frame timing as game code sees it.
namespace ink {

struct FrameTime
{
    static constexpr float kFixedDeltaTime = 0.02f;  // physics step
    float deltaTime = 0;                             // duration of the current frame, seconds
    double time = 0;                                 // seconds since the runtime started
    double unscaledTime = 0;
    long frameCount = 0;
    long physicsStepCount = 0;
};

}  // namespace ink
