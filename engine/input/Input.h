#pragma once
// Touch and key input. The window, the --input script or a test push raw events at any time; at
// the start of each frame BeginFrame turns the queued events into that frame's state, which stays
// fixed for the whole frame. A touch that begins and ends within one frame is still reported as
// Began in that frame and Ended in the next, so a fast tap is never lost. Positions are screen
// pixels (origin top-left, y down).
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace ink {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Modifier keys held with a key press, as flags.
enum KeyModifier : unsigned { kNoModifier = 0, kCtrl = 1, kShift = 2, kAlt = 4 };

struct Touch
{
    int fingerId = 0;
    Vec2 position;       // now
    Vec2 deltaPosition;  // movement since the previous frame (zero when it began this frame)
    TouchPhase phase = TouchPhase::Began;
    Vec2 startPosition;  // where the finger came down
};

class Input
{
  public:
    // The runtime's input, made on first use together with its pointer events (a runtime that
    // takes touches sends them to their targets): Input::Of(runtime()).PushBackKey().
    static Input& Of(Runtime& runtime);

    // Raw events, in screen pixels; they take effect at the next BeginFrame, in push order.
    void PushTouchDown(int fingerId, Vec2 screenPos);
    void PushTouchMove(int fingerId, Vec2 screenPos);
    void PushTouchUp(int fingerId, Vec2 screenPos);
    void PushTouchCancel(int fingerId);  // the system took the touch away (focus lost, call...)
    void PushBackKey();
    // A keyboard key went down: letters and digits by their lower-case ASCII character.
    void PushKeyDown(int key, unsigned modifiers = kNoModifier);

    // Turns the events queued since the last frame into this frame's state.
    void BeginFrame();

    // Touches of this frame, in the order they began, including those that ended this frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;  // throws std::out_of_range
    const std::vector<Touch>& touches() const { return touches_; }

    // The primary pointer, as a mouse would report it. Button 0 only; other buttons never press.
    // Down: the first finger came down this frame (no other finger was held). Held: any finger is
    // down. Up: the last finger lifted this frame.
    bool GetMouseButtonDown(int button) const { return button == 0 && primaryDown_; }
    bool GetMouseButton(int button) const { return button == 0 && primaryHeld_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && primaryUp_; }
    // Position of the earliest finger still listed; the last known position once all have lifted.
    Vec2 mousePosition() const { return mousePosition_; }

    // The device back key went down this frame (one press per frame; extra presses wait).
    bool backKeyDown() const { return backKeyDown_; }

    // Something drawn over the whole game (a full-screen ad, a system form) takes the back key while
    // it is up, as a separate window would on a phone: between Hold and Release the game sees no
    // press (backKeyDown stays false) and heldBackKeyDown reports it instead. Holds count.
    void HoldBackKey() { ++backKeyHolds_; }
    void ReleaseBackKey()
    {
        if (backKeyHolds_ > 0) --backKeyHolds_;
    }
    bool backKeyHeld() const { return backKeyHolds_ > 0; }
    bool heldBackKeyDown() const { return heldBackKeyDown_; }

    // `key` went down this frame with exactly `modifiers` held (Ctrl+S is not S).
    bool GetKeyDown(int key, unsigned modifiers = kNoModifier) const;

    // Events still waiting for a later frame (a finger's second press within one frame waits).
    std::size_t pendingEventCount() const { return queue_.size(); }

  private:
    enum class Kind { Down, Move, Up, Cancel, Back, Key };
    struct Event
    {
        Kind kind;
        int fingerId;  // the key code for Key
        Vec2 position;
        unsigned modifiers = kNoModifier;
    };
    struct KeyPress
    {
        int key;
        unsigned modifiers;
    };
    Touch* FindTouch(int fingerId);

    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    bool primaryDown_ = false, primaryHeld_ = false, primaryUp_ = false;
    Vec2 mousePosition_;
    bool backKeyDown_ = false;
    bool heldBackKeyDown_ = false;
    int backKeyHolds_ = 0;
    std::vector<KeyPress> keysDown_;
};

}  // namespace ink
