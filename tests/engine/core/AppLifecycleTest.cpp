// The app's lifecycle: every listener told once per change, in order, for as long as its owner
// lives, a failing one logged without stopping the others; the audio holds in the background.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ServiceSets.h"

using namespace ink;

namespace {

struct Listener : Component
{
    INK_COMPONENT(Listener)
};

TEST(AppLifecycle, ListenersAreToldOnceEachInOrderWhileTheirOwnersLive)
{
    Runtime rt;
    std::vector<std::string> told;
    Listener& first = rt.scene().CreateObject("first").AddComponent<Listener>();
    rt.lifecycle().Listen(first, {.background = [&] { told.push_back("first away"); },
                                  .foreground = [&] { told.push_back("first back"); },
                                  .lowMemory = [&] { told.push_back("first low"); }});
    auto engine = rt.lifecycle().Listen({.background = [&] { told.push_back("engine away"); }});
    Listener& failing = rt.scene().CreateObject("failing").AddComponent<Listener>();
    rt.lifecycle().Listen(failing, {.background = [] { throw std::runtime_error("broken"); }});

    std::vector<std::string> errors;
    const Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    rt.lifecycle().EnterBackground();
    rt.lifecycle().EnterBackground();  // SDL says it will, then that it did
    EXPECT_TRUE(rt.lifecycle().inBackground());
    EXPECT_EQ(rt.queries().Ask("app", ""), "background");
    rt.lifecycle().LowMemory();
    rt.lifecycle().EnterForeground();
    rt.lifecycle().EnterForeground();
    EXPECT_EQ(told, (std::vector<std::string>{"first away", "engine away", "first low", "first back"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("going to the background: broken"), std::string::npos) << errors[0];

    // An owner destroyed, or a handle let go, ends its listening.
    told.clear();
    rt.scene().Destroy(first.gameObject());
    rt.Step(1.0f / 60);
    engine.reset();
    rt.lifecycle().EnterBackground();
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(errors.size(), 2u);  // the failing listener's owner still lives
    Log::SetSink(previous);
}

TEST(AppLifecycle, TheAudioHoldsInTheBackground)
{
    Runtime rt;
    TestServices services(rt);
    EXPECT_FALSE(services.audio.paused());
    rt.lifecycle().EnterBackground();
    EXPECT_TRUE(services.audio.paused());
    rt.lifecycle().EnterForeground();
    EXPECT_FALSE(services.audio.paused());
}

}  // namespace
