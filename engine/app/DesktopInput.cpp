/*
 * Turns SDL events into the touches, shortcut keys and back key that input_ takes, so the mouse
 * can stand in for fingers. A plain drag is one finger, a Ctrl drag is two fingers turning, and
 * the wheel is two fingers pinching. Handle translates events as they come, while Update must run
 * once a frame to move the pinch and finally lift it. Real touches and the simulated gestures draw
 * on one set of finger ids, and a gesture must free its ids after lifting its fingers.
 */
#include "engine/app/DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/TwoFingers.h"

namespace ink {
namespace {

// Also the first finger of the turn and the pinch, so Press can test this one id to see whether a
// mouse gesture or a touch holds it.
constexpr int kMouseFinger = 0;
// Stand-in sizes in canvas units: the turn's fingers and the pinch's starting spread.
constexpr float kTurnDistance = 300;
constexpr float kPinchStart = 300;
// Ctrl + drag: canvas units of sideways mouse travel per degree of turn.
constexpr float kTurnTravelPerDegree = 2;

}  // namespace

bool DesktopInput::PushShortcutKey(const SDL_Keysym& k)
{
    const bool letter = k.sym >= SDLK_a && k.sym <= SDLK_z, digit = k.sym >= SDLK_0 && k.sym <= SDLK_9;
    if (!letter && !digit) return false;
    unsigned mods = kNoModifier;
#ifdef __APPLE__
    if (k.mod & (KMOD_CTRL | KMOD_GUI)) mods |= kCtrl;  // Cmd+S is what a Mac player presses
#else
    if (k.mod & KMOD_CTRL) mods |= kCtrl;
#endif
    if (k.mod & KMOD_SHIFT) mods |= kShift;
    if (k.mod & KMOD_ALT) mods |= kAlt;
    // SDL's codes for these keys are their ASCII characters, lower case even with Shift held:
    // Ctrl+Shift+S is pushed as 's' with kCtrl and kShift.
    input_.PushKeyDown(static_cast<int>(k.sym), mods);
    return true;
}

// Gives the lowest free id, since SDL's own finger ids can be large. While the mouse holds 0, the
// first touch gets 1; during a pinch, which holds 0 and 1, it gets 2.
int DesktopInput::FingerIds::Acquire(std::int64_t sdl)
{
    int id = 0;
    while (used_.count(id)) ++id;
    used_.insert(id);
    map_[sdl] = id;
    return id;
}

std::optional<int> DesktopInput::FingerIds::Find(std::int64_t sdl) const
{
    auto it = map_.find(sdl);
    return it == map_.end() ? std::nullopt : std::optional<int>(it->second);
}

void DesktopInput::FingerIds::Release(std::int64_t sdl)
{
    if (auto it = map_.find(sdl); it != map_.end()) {
        used_.erase(it->second);
        map_.erase(it);
    }
}

// True means the event needs no further handling, even if it was ignored here. Mouse events that
// SDL makes up from touches are dropped, because the finger events already report them.
bool DesktopInput::Handle(const SDL_Event& e, float canvasPixels, double now)
{
    switch (e.type) {
        case SDL_KEYDOWN:
            if (e.key.repeat) return true;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                input_.PushBackKey();
                return true;
            }
            return PushShortcutKey(e.key.keysym);
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            // Ctrl counts at the moment of the press; letting go of it during the drag does not
            // end the turn.
            Press(map_.windowToScreen(float(e.button.x), float(e.button.y)), SDL_GetModState() & KMOD_CTRL,
                  canvasPixels);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Motion(map_.windowToScreen(float(e.motion.x), float(e.motion.y)), canvasPixels);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            Release(map_.windowToScreen(float(e.button.x), float(e.button.y)), canvasPixels);
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) return true;
            // With flipped scrolling SDL reports the opposite sign, so it is turned back here.
            Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y),
                  canvasPixels, now);
            return true;
        case SDL_FINGERDOWN: {
            int id = fingers_.Acquire(e.tfinger.fingerId);
            input_.PushTouchDown(id, map_.touchToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION:
            if (auto id = fingers_.Find(e.tfinger.fingerId))
                input_.PushTouchMove(*id, map_.touchToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (auto id = fingers_.Find(e.tfinger.fingerId)) {
                input_.PushTouchUp(*id, map_.touchToScreen(e.tfinger.x, e.tfinger.y));
                fingers_.Release(e.tfinger.fingerId);
            }
            return true;
        default:
            return false;
    }
}

void DesktopInput::Press(Vec2 p, bool twoFingerTurn, float canvasPixels)
{
    if (pinch_.active || fingers_.InUse(kMouseFinger)) return;
    if (twoFingerTurn) {
        // Two fingers around the press point that turn as the mouse moves sideways.
        turn_.active = true;
        turn_.anchor = p;
        turn_.distance = kTurnDistance * canvasPixels;
        fingers_.Reserve(0);
        fingers_.Reserve(1);
        FingerPair f = TwoFingerPositions(p, turn_.distance, 0);
        input_.PushTouchDown(0, f.first);
        input_.PushTouchDown(1, f.second);
    } else {
        mouseDown_ = true;
        fingers_.Reserve(kMouseFinger);
        input_.PushTouchDown(kMouseFinger, p);
    }
}

void DesktopInput::Motion(Vec2 p, float canvasPixels)
{
    if (mouseDown_) input_.PushTouchMove(kMouseFinger, p);
    if (turn_.active) {
        // Screen y points down: a positive angle turns clockwise, as dragging right should.
        float degrees = (p.x - turn_.anchor.x) / canvasPixels / kTurnTravelPerDegree;
        FingerPair f = TwoFingerPositions(turn_.anchor, turn_.distance, DegToRad(degrees));
        input_.PushTouchMove(0, f.first);
        input_.PushTouchMove(1, f.second);
    }
}

void DesktopInput::Release(Vec2 p, float canvasPixels)
{
    // A press that was ignored set neither flag, so its release does nothing.
    if (mouseDown_) {
        mouseDown_ = false;
        input_.PushTouchUp(kMouseFinger, p);
        fingers_.Free(kMouseFinger);
    }
    if (turn_.active) {
        turn_.active = false;
        float degrees = (p.x - turn_.anchor.x) / canvasPixels / kTurnTravelPerDegree;
        FingerPair f = TwoFingerPositions(turn_.anchor, turn_.distance, DegToRad(degrees));
        input_.PushTouchUp(0, f.first);
        input_.PushTouchUp(1, f.second);
        fingers_.Free(0);
        fingers_.Free(1);
    }
}

void DesktopInput::Wheel(float steps, float canvasPixels, double now)
{
    if (!pinch_.active) {
        // The pinch needs both ids, so the wheel is ignored while a drag, a turn or a touch holds
        // either.
        if (fingers_.InUse(0) || fingers_.InUse(1)) return;
        Vec2 mouse = map_.mouseInWindow();
        pinch_.active = true;
        // Fixed for the whole pinch: moving the mouse between wheel steps does not shift the
        // centre.
        pinch_.centre = map_.windowToScreen(mouse.x, mouse.y);
        pinch_.distance = pinch_.target = kPinchStart * canvasPixels;
        pinch_.framesSinceDown = 0;
        fingers_.Reserve(0);
        fingers_.Reserve(1);
        FingerPair f = TwoFingerPositions(pinch_.centre, pinch_.distance, 0);
        input_.PushTouchDown(0, f.first);
        input_.PushTouchDown(1, f.second);
    }
    // Steps multiply, so equal steps in and out cancel until a limit is met. At 1 pixel per unit,
    // one step takes 300 to 330 and a second to 363.
    pinch_.target = std::clamp(pinch_.target * std::pow(1.1f, steps), 20 * canvasPixels, 3000 * canvasPixels);
    pinch_.lastWheel = now;
}

void DesktopInput::Update(double now)
{
    if (!pinch_.active) return;
    // The fingers go down one frame before they move, so the gesture sees its start distance.
    if (++pinch_.framesSinceDown < 2) return;
    FingerPair f = TwoFingerPositions(pinch_.centre, pinch_.target, 0);
    // The exact comparison works because distance is copied from target. A frame that moves the
    // fingers does not lift them; that waits until the wheel has rested for more than 0.25, so now
    // must come from the same clock as in Handle.
    if (pinch_.distance != pinch_.target) {
        pinch_.distance = pinch_.target;
        input_.PushTouchMove(0, f.first);
        input_.PushTouchMove(1, f.second);
    } else if (now - pinch_.lastWheel > 0.25) {
        input_.PushTouchUp(0, f.first);
        input_.PushTouchUp(1, f.second);
        fingers_.Free(0);
        fingers_.Free(1);
        pinch_.active = false;
    }
}

}  // namespace ink
