/*
 * Drives the input state the way a platform layer would: the Push calls queue raw events, and
 * BeginFrame turns them into what one frame sees. Queries made before the next BeginFrame read
 * that fixed picture, as touches with a phase, as a mouse button that follows the fingers, or as
 * keys. Events of one finger may be spread over several frames, because a touch has just one phase
 * per frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

using namespace ink;

namespace {
// Uses EXPECT because the ASSERT macros need a function that returns void. If there is no touch,
// GetTouch throws and ends the test. The reference is read at once, before another BeginFrame.
const Touch& Only(const Input& in)
{
    EXPECT_EQ(in.touchCount(), 1);
    return in.GetTouch(0);
}
}  // namespace

TEST(Input, OneFingerGoesThroughEveryPhase)
{
    Input in;
    in.PushTouchDown(3, {100, 200});
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Began);
    EXPECT_EQ(Only(in).fingerId, 3);
    EXPECT_EQ(Only(in).position, Vec2(100, 200));
    EXPECT_EQ(Only(in).deltaPosition, Vec2(0, 0));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonDown(1));

    in.PushTouchMove(3, {110, 190});
    in.PushTouchMove(3, {130, 180});  // several moves in a frame add up
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Moved);
    EXPECT_EQ(Only(in).position, Vec2(130, 180));
    // Measured from the position of the last frame, not from the last event: 130 - 100 = 30 and
    // 180 - 200 = -20.
    EXPECT_EQ(Only(in).deltaPosition, Vec2(30, -20));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vec2(130, 180));

    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Stationary);
    EXPECT_EQ(Only(in).deltaPosition, Vec2(0, 0));

    in.PushTouchMove(3, {130, 180});  // a move to the same place is no movement
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Stationary);

    in.PushTouchUp(3, {140, 180});
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Ended);
    EXPECT_EQ(Only(in).deltaPosition, Vec2(10, 0));
    EXPECT_EQ(Only(in).startPosition, Vec2(100, 200));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));

    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), Vec2(140, 180));  // the last known position stays
}

TEST(Input, FastTapsAreNeverLost)
{
    Input in;
    // Two whole taps of the same finger arrive between two frames.
    in.PushTouchDown(0, {10, 10});
    in.PushTouchMove(0, {12, 10});
    in.PushTouchUp(0, {14, 10});
    in.PushTouchDown(0, {50, 50});
    in.PushTouchUp(0, {50, 50});

    // The five events take four frames. A release can't share a frame with its press, or one of
    // the two phases would be lost, so the rest of the queue waits its turn.
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Began);
    EXPECT_EQ(Only(in).position, Vec2(12, 10));  // moves before the first frame fold into the press
    EXPECT_TRUE(in.GetMouseButtonDown(0));

    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Ended);
    EXPECT_EQ(Only(in).position, Vec2(14, 10));
    EXPECT_TRUE(in.GetMouseButtonUp(0));

    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Began);
    EXPECT_EQ(Only(in).position, Vec2(50, 50));
    EXPECT_TRUE(in.GetMouseButtonDown(0));

    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.pendingEventCount(), 0u);
}

TEST(Input, PrimaryPressIsTheFirstFingerOnly)
{
    Input in;
    in.PushTouchDown(0, {10, 10});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));

    in.PushTouchDown(1, {90, 90});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(in.GetMouseButtonDown(0));  // a second finger is not a new press
    EXPECT_EQ(in.mousePosition(), Vec2(10, 10));

    in.PushTouchUp(0, {10, 10});
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0));  // one finger is still down
    EXPECT_TRUE(in.GetMouseButton(0));

    // The lifted finger is still listed as ended in the frame of its release. It leaves the list
    // only here, which makes finger 1 the first entry and moves the mouse position to it.
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.mousePosition(), Vec2(90, 90));  // the remaining finger is now primary

    in.PushTouchUp(1, {95, 90});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
}

TEST(Input, BackKeyShowsForOneFramePerPress)
{
    Input in;
    in.PushBackKey();
    in.PushBackKey();
    in.BeginFrame();
    EXPECT_TRUE(in.backKeyDown());
    in.BeginFrame();
    EXPECT_TRUE(in.backKeyDown());  // the second press waited a frame
    in.BeginFrame();
    EXPECT_FALSE(in.backKeyDown());
}

TEST(Input, KeysShowForOneFrameWithExactlyTheirModifiers)
{
    Input in;
    in.PushKeyDown('s', kCtrl);
    in.PushTouchDown(0, {10, 10});  // keys do not hold up touches, nor touches keys
    in.PushTouchUp(0, {10, 10});
    in.PushKeyDown('z', kCtrl | kShift);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown('s', kCtrl));
    // The modifiers must match exactly: a press with kCtrl answers neither a query without
    // modifiers nor one that adds kShift.
    EXPECT_FALSE(in.GetKeyDown('s'));
    EXPECT_FALSE(in.GetKeyDown('s', kCtrl | kShift));
    EXPECT_TRUE(in.GetKeyDown('z', kCtrl | kShift));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown('s', kCtrl));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
}

TEST(Input, CancelAndStrayEvents)
{
    Input in;
    in.PushTouchMove(7, {1, 1});  // never came down: ignored
    in.PushTouchUp(8, {1, 1});
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_THROW(in.GetTouch(0), std::out_of_range);

    in.PushTouchDown(2, {5, 5});
    in.BeginFrame();
    in.PushTouchCancel(2);
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Canceled);
    // A cancelled touch also counts as a release, so code that follows only the mouse button is
    // not left with it held down.
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);

    // A press for a finger already down (a lost release) moves it instead of doubling it.
    in.PushTouchDown(4, {0, 0});
    in.BeginFrame();
    in.PushTouchDown(4, {20, 0});
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Moved);
    EXPECT_EQ(Only(in).deltaPosition, Vec2(20, 0));
}

TEST(Input, PositionsThatAreNotNumbersAreDropped)
{
    LogCapture log;
    Input in;
    in.PushTouchDown(0, {NAN, 5});
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    in.PushTouchDown(0, {5, 5});
    in.PushTouchMove(0, {INFINITY, 5});
    in.BeginFrame();
    EXPECT_EQ(Only(in).position, Vec2(5, 5));
    in.PushTouchUp(0, {NAN, NAN});  // the finger still goes away
    in.BeginFrame();
    EXPECT_EQ(Only(in).phase, TouchPhase::Canceled);
    EXPECT_EQ(Only(in).position, Vec2(5, 5));
    // One error for each bad position: the press, the move and the release. The press leaves no
    // finger behind and the move is ignored, but the release still ends the touch, as cancelled
    // and at its last good position.
    EXPECT_EQ(log.Errors().size(), 3u);
}
