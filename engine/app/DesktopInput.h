#pragma once
// SDL's input events turned into the engine's fingers and back key: the left mouse button is
// finger 0, real touches take the smallest free finger id, and two-finger gestures have stand-ins
// (the mouse wheel pinches around the cursor, Ctrl + left drag turns two fingers around the press
// point). Letters and digits go to Input as keys with their modifiers, for shortcuts. Window and
// renderer events stay with the runner.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/core/Math.h"

union SDL_Event;
struct SDL_Keysym;

namespace ink {

class Input;

class DesktopInput
{
  public:
    // Window pixels (mouse) and window fractions (touch) to game screen pixels.
    struct Mapping
    {
        std::function<Vec2(float x, float y)> windowToScreen;
        std::function<Vec2(float nx, float ny)> touchToScreen;
        std::function<Vec2()> mouseInWindow;  // the cursor now, in window pixels
    };

    DesktopInput(Input& input, Mapping mapping) : input_(input), map_(std::move(mapping)) {}

    // Takes a touch, mouse or key event; `canvasPixels` is screen pixels per canvas unit and `now`
    // the run's time in seconds. Returns false for events that are not input.
    bool Handle(const SDL_Event& event, float canvasPixels, double now);
    // Once a frame, before the step: the wheel pinch moves its fingers to the wheel's distance
    // and lifts them a quarter second after the wheel stops.
    void Update(double now);

  private:
    // Finger ids handed to Input: the mouse and the two-finger stand-ins use 0 and 1; real touches
    // take the smallest free id.
    class FingerIds
    {
      public:
        int Acquire(std::int64_t sdl);
        std::optional<int> Find(std::int64_t sdl) const;
        void Release(std::int64_t sdl);
        void Reserve(int id) { used_.insert(id); }
        void Free(int id) { used_.erase(id); }
        bool InUse(int id) const { return used_.count(id) > 0; }

      private:
        std::set<int> used_;
        std::unordered_map<std::int64_t, int> map_;
    };

    bool PushShortcutKey(const SDL_Keysym& key);
    void Press(Vec2 p, bool twoFingerTurn, float canvasPixels);
    void Motion(Vec2 p, float canvasPixels);
    void Release(Vec2 p, float canvasPixels);
    void Wheel(float steps, float canvasPixels, double now);

    Input& input_;
    Mapping map_;
    FingerIds fingers_;
    bool mouseDown_ = false;
    struct
    {
        bool active = false;
        Vec2 anchor;
        float distance = 0;
    } turn_;
    struct
    {
        bool active = false;
        Vec2 centre;
        float distance = 0, target = 0;
        double lastWheel = 0;
        int framesSinceDown = 0;
    } pinch_;
};

}  // namespace ink
