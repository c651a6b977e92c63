// SDL events as the desktop runner gets them, turned into the engine's fingers.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/DesktopInput.h"
#include "engine/input/Input.h"

using namespace ink;

namespace {

// Window pixels are screen pixels here; touches are fractions of a 1000 x 2000 window.
struct Rig
{
    Input input;
    Vec2 mouse{500, 1000};
    DesktopInput desktop{input, DesktopInput::Mapping{
                                    .windowToScreen =
                                        [](float x, float y) {
                                            return Vec2{x, y};
                                        },
                                    .touchToScreen =
                                        [](float nx, float ny) {
                                            return Vec2{nx * 1000, ny * 2000};
                                        },
                                    .mouseInWindow = [this] { return mouse; },
                                }};
    static constexpr float kCanvasPixels = 0.5f;  // screen pixels per canvas unit

    bool Send(const SDL_Event& e, double now = 0) { return desktop.Handle(e, kCanvasPixels, now); }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float nx, float ny)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Wheel(int steps)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = steps;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return e;
    }
    // Touches of the frame as (finger, phase, position).
    std::vector<Touch> Frame()
    {
        input.BeginFrame();
        return input.touches();
    }
};

}  // namespace

TEST(DesktopInput, TouchesTakeTheSmallestFreeFingerId)
{
    Rig r;
    r.Send(Rig::Finger(SDL_FINGERDOWN, 1234, 0.1f, 0.1f));
    r.Send(Rig::Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    auto touches = r.Frame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].position, (Vec2{100, 200}));
    EXPECT_EQ(touches[1].fingerId, 1);
    r.Send(Rig::Finger(SDL_FINGERUP, 1234, 0.1f, 0.1f));
    r.Frame();
    r.Send(Rig::Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f));  // the freed id 0 comes back first
    touches = r.Frame();
    bool found = false;
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Began) found = t.fingerId == 0;
    EXPECT_TRUE(found);
    r.Send(Rig::Finger(SDL_FINGERMOTION, 999, 0.3f, 0.3f));  // an unknown finger is ignored
    EXPECT_EQ(r.input.pendingEventCount(), 0u);
}

TEST(DesktopInput, TheMouseIsFingerZeroAndEscapeIsTheBackKey)
{
    Rig r;
    EXPECT_TRUE(r.Send(Rig::Mouse(SDL_MOUSEBUTTONDOWN, 300, 400)));
    r.Send(Rig::Mouse(SDL_MOUSEMOTION, 320, 400));
    auto touches = r.Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].position, (Vec2{320, 400}));
    r.Send(Rig::Mouse(SDL_MOUSEBUTTONUP, 320, 400));
    EXPECT_EQ(r.Frame()[0].phase, TouchPhase::Ended);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(r.Send(key));
    r.Frame();
    EXPECT_TRUE(r.input.backKeyDown());
    key.key.keysym.sym = SDLK_s;
    key.key.keysym.mod = KMOD_LCTRL;
    EXPECT_TRUE(r.Send(key));
    r.Frame();
    EXPECT_TRUE(r.input.GetKeyDown('s', kCtrl));  // Ctrl+S, for the save button
    key.key.keysym.mod = KMOD_NONE;
    key.key.keysym.sym = SDLK_F12;
    EXPECT_FALSE(r.Send(key));  // left to the runner
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(r.Send(quit));
}

TEST(DesktopInput, TheWheelPinchesAroundTheCursorAndLetsGo)
{
    Rig r;
    r.Send(Rig::Wheel(1), 0);
    r.desktop.Update(0);
    auto touches = r.Frame();
    ASSERT_EQ(touches.size(), 2u);
    // Two fingers 300 canvas units (150 pixels) apart around the cursor.
    EXPECT_NEAR((touches[1].position - touches[0].position).Length(), 150, 1e-3);
    EXPECT_EQ((touches[0].position + touches[1].position) * 0.5f, r.mouse);
    r.desktop.Update(0.02);  // the second frame: the fingers spread to the wheel's distance
    touches = r.Frame();
    EXPECT_NEAR((touches[1].position - touches[0].position).Length(), 165, 1e-3);  // 10% wider
    r.desktop.Update(0.1);
    r.Frame();
    r.desktop.Update(0.3);  // a quarter second without the wheel: both lift
    touches = r.Frame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
    // While the pinch holds fingers 0 and 1, the mouse does not press.
    r.Send(Rig::Wheel(-1), 1);
    EXPECT_TRUE(r.Send(Rig::Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)));
    r.desktop.Update(1);
    touches = r.Frame();
    EXPECT_EQ(touches.size(), 2u);
}
