/*
 * Checks the easing curves by themselves, then the tweens that use them to move objects, feed
 * values to a callback or fire delayed calls. A tween test makes its own Runtime, starts tweens,
 * sets them up through the returned handle and then drives time by hand with Step, so nothing
 * depends on the real clock. Options are chained before the first step, since that is when a tween
 * without a delay begins. The later tests cover the ways a tween can end: completion, a kill, the
 * loss of its object, a scene reload or an exception in a callback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

using namespace ink;

namespace {
constexpr float kEps = 1e-4f;

// Runs whole steps until the time is used up: 0.5 s at 0.25 s takes two. The small margin keeps a
// rounding error in t from adding one step too many. A time that is no multiple of dt is overshot:
// 0.3 s also takes two steps.
void Advance(Runtime& rt, float seconds, float dt = 0.25f)
{
    for (float t = 0; t < seconds - 1e-6f; t += dt) rt.Step(dt);
}
}  // namespace

TEST(Ease, CurvesHaveTheirKnownValues)
{
    struct Case
    {
        Ease ease;
        float t, expected;
    };
    // Many values can be checked against each other. An In curve mirrors its Out curve, so
    // InBounce at 0.5 is 1 - 0.765625 = 0.234375. An InOut curve is the In curve at half size, so
    // InOutExpo at 0.25 is 0.03125 / 2 = 0.015625. The Back curves leave the range from 0 to 1 on
    // purpose.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, kEps) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasAName)
{
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, -3), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 7), 1.0f) << EaseName(e);
        // NaN fails every ordered comparison, so a clamp written as two plain tests would let it
        // through; it has to end up at the start value.
        EXPECT_EQ(Evaluate(e, NAN), 0.0f) << EaseName(e);
        ASSERT_TRUE(EaseFromName(EaseName(e)).has_value());
        EXPECT_EQ(*EaseFromName(EaseName(e)), e);
    }
    EXPECT_FALSE(EaseFromName("Wobbly").has_value());
}

TEST(Tween, DefaultsAreOneSecondOutExpoInWorldSpace)
{
    Runtime rt;
    auto& parent = rt.scene().CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    auto& obj = rt.scene().CreateObject("obj", &parent);
    auto h = rt.tweens().Move(obj, {20, 10, 0});
    Advance(rt, 0.5f);
    // With the default curve, half the time covers 0.96875 of the way. The world x starts at the
    // parent's 10 and heads for 20, so it stands at 19.6875.
    EXPECT_NEAR(obj.transform().position().x, 10 + 10 * 0.96875f, kEps);
    EXPECT_NEAR(obj.transform().position().y, 10 * 0.96875f, kEps);
    EXPECT_TRUE(h.IsRunning());
    Advance(rt, 0.5f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(obj.transform().position(), (Vec3{20, 10, 0}));
    EXPECT_EQ(obj.transform().localPosition(), (Vec3{10, 10, 0}));
}

TEST(Tween, LocalMoveRotateAndScale)
{
    Runtime rt;
    auto& parent = rt.scene().CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(90);
    auto& obj = rt.scene().CreateObject("obj", &parent);
    // The three tweens run together on one object because each drives a different property.
    // Halfway, the local y is 2 of 4, the world rotation 90 - 22.5 = 67.5 and the scale 2, midway
    // from 1 to 3.
    rt.tweens().Move(obj, {0, 4, 0}, 1).SetLocal(true).SetEase(Ease::Linear);
    rt.tweens().Rotate(obj, 45, 1).SetEase(Ease::Linear);  // world: from 90 to 45
    rt.tweens().Scale(obj, 3.0f, 1).SetEase(Ease::Linear);
    Advance(rt, 0.5f);
    EXPECT_NEAR(obj.transform().localPosition().y, 2, kEps);
    EXPECT_NEAR(obj.transform().rotation(), 67.5f, kEps);
    EXPECT_NEAR(obj.transform().localScale().x, 2, kEps);
    EXPECT_NEAR(obj.transform().localScale().z, 1, kEps);  // a uniform scale leaves z alone
    Advance(rt, 0.5f);
    EXPECT_NEAR(obj.transform().position().x, 6, kEps);  // local y 4 under a parent turned 90 degrees
    EXPECT_NEAR(obj.transform().localRotation(), -45, kEps);
    rt.tweens().Rotate(obj, 360, 1).SetLocal(true).SetEase(Ease::Linear);
    Advance(rt, 0.5f);
    EXPECT_NEAR(obj.transform().localRotation(), 157.5f, kEps);  // -45 to 360: no shortest way round
}

TEST(Tween, LoopsRestartPingPongAndCount)
{
    struct Case
    {
        int loops;
        LoopType type;
        std::vector<float> values;  // after each 0.25 s step, linear 0 -> 8 over 1 s
        int completions;
    };
    // Four steps make one loop. With Restart, the step that lands between two loops already shows
    // the start of the next one, so the row for two loops reads 0 there and reaches 8 only at the
    // very end. PingPong ends at 8 after an odd number of loops and at 0 after an even one. The
    // repeated last values show that a finished tween stays put.
    const Case cases[] = {
        {1, LoopType::Restart, {2, 4, 6, 8, 8, 8}, 1},
        {2, LoopType::Restart, {2, 4, 6, 0, 2, 4, 6, 8, 8}, 1},
        {2, LoopType::PingPong, {2, 4, 6, 8, 6, 4, 2, 0, 0}, 1},
        {3, LoopType::PingPong, {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8, 8}, 1},
        {-1, LoopType::PingPong, {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8, 6, 4, 2, 0, 2}, 0},
    };
    for (const Case& c : cases) {
        Runtime rt;
        float value = -1;
        int completions = 0, loopsSeen = 0;
        auto h = rt.tweens()
                     .Value(0, 8, 1, [&](float v) { value = v; })
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++completions; });
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            rt.Step(0.25f);
            EXPECT_NEAR(value, c.values[i], kEps) << "loops " << c.loops << " step " << i;
        }
        EXPECT_EQ(completions, c.completions) << c.loops;
        EXPECT_EQ(h.IsRunning(), c.loops < 0);
        (void)loopsSeen;
    }
}

TEST(Tween, DelayStartAndCallbacks)
{
    Runtime rt;
    auto& obj = rt.scene().CreateObject("obj");
    std::vector<std::string> calls;
    rt.tweens()
        .Move(obj, {4, 0, 0}, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { calls.push_back("start@" + std::to_string(obj.transform().position().x)); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnComplete([&] { calls.push_back("complete"); });
    rt.Step(0.25f);
    obj.transform().SetPosition({2, 0, 0});  // the start value is read when the delay ends
    rt.Step(0.25f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "start@" + std::to_string(2.0f));
    EXPECT_NEAR(obj.transform().position().x, 2, kEps);
    // The tween began in the step that used up the delay, so this one takes it to half of its
    // second: from 2 to 4 that is 3.
    rt.Step(0.5f);
    EXPECT_NEAR(obj.transform().position().x, 3, kEps);
    Advance(rt, 1.0f);
    // Updates at the start, at 0.5 and 0.75 s, and at the end.
    EXPECT_EQ(calls,
              (std::vector<std::string>{calls[0], "update", "update", "update", "update", "complete"}));
}

TEST(Tween, ATweenMadeDuringAFrameStartsInTheNextOne)
{
    Runtime rt;
    int fired = 0;
    long firedAt = 0;
    rt.tweens().DelayedCall(0.5f, [&] {
        ++fired;
        firedAt = rt.time().frameCount;
        // Made by a callback: it must not also advance in this frame.
        rt.tweens().DelayedCall(1.0f / 60, [&] { firedAt = -rt.time().frameCount; });
    });
    // The call is due after 30 steps of 1/60 s, so 29 must not fire it, and rounding in the sum
    // must not push it to the 31st. The inner call stores a negative frame number, which tells it
    // apart: -31 means it waited one full frame.
    for (int i = 0; i < 29; ++i) rt.Step(1.0f / 60);
    EXPECT_EQ(fired, 0);
    rt.Step(1.0f / 60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt, 30);
    rt.Step(1.0f / 60);
    EXPECT_EQ(firedAt, -31);
}

TEST(Tween, KillByIdByObjectAndByHandle)
{
    Runtime rt;
    auto& a = rt.scene().CreateObject("a");
    auto& b = rt.scene().CreateObject("b");
    int completions = 0;
    auto done = [&] { ++completions; };
    rt.tweens().Move(a, {1, 0, 0}).SetId("refbutton").OnComplete(done);
    rt.tweens().Value(0, 1, 1, [](float) {}).SetId("refbutton").OnComplete(done);
    rt.tweens().Scale(a, 2.0f).OnComplete(done);
    rt.tweens().DelayedCall(0.5f, done).SetTarget(a);
    auto onB = rt.tweens().Move(b, {5, 0, 0}).OnComplete(done);
    auto call = rt.tweens().DelayedCall(0.5f, done);
    EXPECT_TRUE(rt.tweens().IsRunning("refbutton"));
    rt.tweens().Kill("refbutton");
    EXPECT_FALSE(rt.tweens().IsRunning("refbutton"));
    rt.tweens().KillAll(a);
    Tween::Cancel(call);
    rt.tweens().Kill("");  // an empty id names nothing
    // Six tweens were made. The id removed two, KillAll took the scale and the call bound to a,
    // and Cancel took the free call, so the move of b is left. It alone completes, because a
    // killed tween does not call OnComplete.
    EXPECT_EQ(rt.tweens().runningCount(), 1u);
    Advance(rt, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(b.transform().position(), (Vec3{5, 0, 0}));
    // Handles of ended tweens are harmless.
    onB.SetEase(Ease::InQuad).SetLoops(-1).OnComplete(done).Kill();
    onB.Complete();
    TweenHandle empty;
    empty.SetDelay(1).Kill();
    EXPECT_FALSE(empty.IsRunning());
    Advance(rt, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, CompleteJumpsToTheEnd)
{
    Runtime rt;
    auto& a = rt.scene().CreateObject("a");
    int completions = 0;
    auto h =
        rt.tweens().Move(a, {3, 0, 0}, 5).SetLoops(3, LoopType::PingPong).OnComplete([&] { ++completions; });
    rt.Step(0.1f);
    // Completes without another step: the remaining loops are skipped, the final value is applied
    // and the callback has run once by the time this returns.
    h.Complete();
    EXPECT_EQ(a.transform().position(), (Vec3{3, 0, 0}));  // 3 ping-pong loops end at the target
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST(Tween, TweensOnDestroyedObjectsEndSilently)
{
    Runtime rt;
    LogCapture log;
    auto& a = rt.scene().CreateObject("a");
    int calls = 0;
    auto count = [&] { ++calls; };
    auto move = rt.tweens().Move(a, {1, 0, 0}).OnUpdate(count).OnComplete(count);
    rt.tweens().Value(0, 1, 1, [&](float) { ++calls; }).SetTarget(a).OnComplete(count);
    rt.Step(0.25f);
    rt.scene().Destroy(a);
    rt.Step(0.25f);  // the object lives until the end of this frame
    // Cleared only now, because the step above may still call back while the object exists. What
    // is counted from here on would come from a tween whose object is gone.
    calls = 0;
    Advance(rt, 2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsRunning());
    EXPECT_EQ(rt.tweens().runningCount(), 0u);

    auto& b = rt.scene().CreateObject("b");
    rt.tweens().Rotate(b, 90).OnUpdate(count).OnComplete(count);
    // Destroys the object while tweens are being advanced. The rotation still updates at 0.25 and
    // 0.5 s, the second time just before this completion, and then ends without its OnComplete.
    rt.tweens().Move(b, {1, 0, 0}, 0.5f).OnComplete([&] { rt.scene().DestroyImmediate(b); });
    Advance(rt, 2.0f);
    EXPECT_EQ(calls, 2);  // the rotation's updates until its object went in the move's completion
    EXPECT_EQ(rt.tweens().runningCount(), 0u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Tween, DelayedCallsOutliveAReloadWhileObjectBoundTweensDie)
{
    Runtime rt;
    Scene& s = rt.scene();
    std::vector<std::string> fired;
    s.SetBuilder([](Scene& sc) { sc.CreateObject("card"); });
    s.Load();
    auto& keeper = s.CreateObject("keeper");
    keeper.SetPersistent(true);
    auto& card = *s.Find("card");
    rt.tweens().DelayedCall(1, [&] { fired.push_back("free call"); });
    rt.tweens().Value(0, 1, 1, [](float) {}).OnComplete([&] { fired.push_back("free value"); });
    rt.tweens().DelayedCall(1, [&] { fired.push_back("bound call"); }).SetTarget(card);
    rt.tweens().Move(card, {1, 1, 0}).OnComplete([&] { fired.push_back("card move"); });
    rt.tweens().Move(keeper, {2, 0, 0}).OnComplete([&] { fired.push_back("keeper move"); });
    rt.Step(0.25f);
    s.RequestReload();
    rt.Step(0.25f);
    EXPECT_EQ(s.loadCount(), 2);
    EXPECT_NE(s.Find("card"), nullptr);
    // The reload took the old card and with it the bound call and the card's move. The new card
    // has the same name, but tweens follow the object, not the name. The free call, the free value
    // and the keeper's move remain.
    EXPECT_EQ(rt.tweens().runningCount(), 3u);
    Advance(rt, 1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"free call", "free value", "keeper move"}));
    EXPECT_EQ(keeper.transform().position(), (Vec3{2, 0, 0}));
}

TEST(Tween, AThrowingCallbackIsLoggedAndEndsItsTweenOnly)
{
    Runtime rt;
    LogCapture log;
    int updates = 0, other = 0;
    auto bad = rt.tweens().Value(0, 1, 1, [&](float) {
        ++updates;
        throw std::runtime_error("no label");
    });
    rt.tweens().DelayedCall(0.5f, [&] { ++other; });
    rt.tweens().DelayedCall(0.25f, [] { throw std::out_of_range("bad index"); });
    Advance(rt, 1.0f);
    // The exception does not leave Step. The tween ends at its first update, so the message is
    // logged once and not in every frame, while the other call still fires.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(other, 1);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains("no label"));
    EXPECT_TRUE(log.Contains("bad index"));
}

TEST(Tween, ValueTweensOfVectorsAndColours)
{
    Runtime rt;
    Vec3 v;
    Color c;
    rt.tweens().Value(Vec3{0, 0, 0}, Vec3{2, 4, 8}, 1, [&](Vec3 x) { v = x; }).SetEase(Ease::Linear);
    rt.tweens()
        .Value(Color{0, 0, 0, 0}, Color{1, 0.5f, 0, 1}, 1, [&](Color x) { c = x; })
        .SetEase(Ease::Linear);
    rt.Step(0.5f);
    EXPECT_NEAR(v.z, 4, kEps);
    EXPECT_NEAR(c.g, 0.25f, kEps);
    EXPECT_NEAR(c.a, 0.5f, kEps);
}

TEST(Tween, StaticShortcutsUseTheCurrentRuntime)
{
    Runtime rt;
    auto& a = rt.scene().CreateObject("a");
    float alpha = 0;
    bool hidden = false;
    Tween::Value(0, 1, 0.25f, [&](float x) { alpha = x; }).Delay(0.25f);
    TweenHandle hide = Tween::DelayedCall(3, [&] { hidden = true; });
    Tween::MoveX(a, 5, 0.5f);
    Tween::Cancel(hide);
    Advance(rt, 1.0f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(a.transform().position(), (Vec3{5, 0, 0}));
    EXPECT_FALSE(Tween::IsRunning("x"));
}

TEST(Tween, RepeatingDelayedCallsAndSingleAxisMoves)
{
    Runtime rt;
    auto& a = rt.scene().CreateObject("a");
    a.transform().SetPosition({1, 7, 2});
    int beats = 0, completions = 0;
    rt.tweens().DelayedCall(0.5f, [&] { ++beats; }).SetLoops(3).OnComplete([&] { ++completions; });
    rt.tweens().MoveY(a, 3, 1).SetEase(Ease::Linear);
    // From replaces the start value, so x runs from 3 to 5 and is 4 halfway, although the object
    // stands at 1. MoveY works on the same position in the same frames, so each tween may write
    // its own axis only.
    rt.tweens().MoveX(a, 5, 1).SetEase(Ease::Linear).From(3);
    Advance(rt, 0.5f);
    EXPECT_EQ(beats, 1);
    EXPECT_NEAR(a.transform().position().x, 4, kEps);
    EXPECT_NEAR(a.transform().position().y, 5, kEps);
    EXPECT_NEAR(a.transform().position().z, 2, kEps);
    Advance(rt, 1.5f);
    EXPECT_EQ(beats, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a.transform().position(), (Vec3{5, 3, 2}));
}
