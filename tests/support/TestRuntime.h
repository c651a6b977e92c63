#pragma once
// A headless runtime for tests: steps frames with a fixed dt and plays touches as a player would.
// Gesture positions are canvas units (the 1080 x 1920 reference canvas, origin at its centre, y
// up), so a test reads the same on any screen size. Every gesture ends with its fingers lifted
// and the frames stepped, so its events have all been delivered when it returns.
//
//     inktest::TestRuntime t;
//     auto& button = ...;           // build objects in t.scene()
//     t.Tap(button);                // press and release on its rectangle
//     t.AdvanceTime(0.5);           // let a tween or routine run
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace ink {
class Input;
class SceneObject;
}  // namespace ink

namespace inktest {

class TestRuntime
{
  public:
    static constexpr float kDefaultDt = 1.0f / 60.0f;

    explicit TestRuntime(ink::Vec2 screenSize = ink::Runtime::kCanvasReference, float dt = kDefaultDt);

    ink::Runtime& runtime() { return runtime_; }
    ink::Scene& scene() { return runtime_.scene(); }
    ink::Input& input();
    float dt() const { return dt_; }

    // Time.
    void Frame() { runtime_.Step(dt_); }
    void AdvanceFrames(int frames);
    void AdvanceTime(double seconds);  // whole frames, at least `seconds` of game time

    // Where things are. Throws std::logic_error when the object has neither a UIRect nor a
    // collider, or a collider but no main camera.
    ink::Vec2 CanvasPointOf(const ink::SceneObject& object);
    ink::Vec2 ToScreen(ink::Vec2 canvasPoint) const { return runtime_.CanvasToScreen(canvasPoint); }
    // The canvas point over a world point, through the main camera.
    ink::Vec2 CanvasPointOfWorld(ink::Vec2 worldPoint);

    // Single fingers, for gestures the helpers below do not cover. Each takes effect next frame.
    void FingerDown(int finger, ink::Vec2 canvasPoint);
    void FingerMove(int finger, ink::Vec2 canvasPoint);
    void FingerUp(int finger, ink::Vec2 canvasPoint);

    // Gestures.
    void Tap(ink::Vec2 canvasPoint);           // down, one frame, up, one frame
    void Tap(const ink::SceneObject& object);  // at its rectangle's centre or its collider's centre
    void Drag(ink::Vec2 from, ink::Vec2 to, int steps = 10);
    // Two fingers on a horizontal line through `center`, moved from startDistance apart to
    // endDistance apart.
    void Pinch(ink::Vec2 center, float startDistance, float endDistance, int steps = 10);
    // Two fingers `distance` apart around `center`, turned together by `degrees` (anticlockwise on
    // the canvas, which is y up).
    void Turn(ink::Vec2 center, float distance, float degrees, int steps = 10);
    void BackKey();  // the device back key, then one frame

  private:
    ink::Runtime runtime_;
    float dt_;
};

}  // namespace inktest
