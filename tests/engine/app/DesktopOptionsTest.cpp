#include <gtest/gtest.h>

#include "engine/app/DesktopOptions.h"
#include "engine/app/InputScript.h"
#include "engine/app/Letterbox.h"

using namespace ink;

TEST(DesktopOptions, ParsesEveryOptionAndRejectsBadOnes)
{
    auto ok = ParseDesktopOptions({"--headless", "--size", "720x1280", "--frames", "30", "--screenshot",
                                   "a.png", "--data-dir", "/tmp/d", "--input", "s.txt"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.width, 720);
    EXPECT_EQ(ok.options.height, 1280);
    EXPECT_EQ(ok.options.frames, 30);
    EXPECT_EQ(ok.options.screenshot, "a.png");
    EXPECT_EQ(ok.options.dataDir, "/tmp/d");
    EXPECT_EQ(ok.options.inputScript, "s.txt");

    auto defaults = ParseDesktopOptions({});
    EXPECT_EQ(defaults.options.width, 540);
    EXPECT_EQ(defaults.options.height, 960);
    EXPECT_EQ(defaults.options.frames, -1);
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_TRUE(ParseDesktopOptions({"--help"}).options.help);

    const std::vector<std::vector<std::string>> bad = {
        {"--size"},          {"--size", "540"},   {"--size", "0x0"},         {"--size", "540x960x2"},
        {"--size", "-5x10"}, {"--frames", "ten"}, {"--frames", "0"},         {"--frames", "-3"},
        {"--frames", "5.5"}, {"--screenshot"},    {"--input", "--headless"}, {"--fullscreen"},
        {"stray"},
    };
    for (const auto& args : bad) EXPECT_NE(ParseDesktopOptions(args).error, "") << args[0];
    EXPECT_NE(ParseDesktopOptions({"--frames", "x"}).error.find("--frames"), std::string::npos);
    EXPECT_NE(DesktopUsage("inkparlour").find("--headless"), std::string::npos);
}

TEST(Letterbox, KeepsNineBySixteenCentred)
{
    struct Case
    {
        int w, h;
        SDL_Rect vp;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars above and below
        {1080, 1920, {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        SDL_Rect r = LetterboxViewport(c.w, c.h);
        EXPECT_EQ(r.x, c.vp.x);
        EXPECT_EQ(r.y, c.vp.y);
        EXPECT_EQ(r.w, c.vp.w);
        EXPECT_EQ(r.h, c.vp.h);
    }
}

TEST(InputScript, ExpandsGesturesIntoTimedFingerEvents)
{
    auto s = InputScript::Parse(
        "# a comment\n"
        "\n"
        "at 1 drag 100 200 300 200 0.5   # trailing comment\n"
        "at 0.5 tap 540 960\n"
        "at 2 pinch 540 960 200 400 0.25\n"
        "at 3 back\n"
        "at 3 screenshot shot.png\n"
        "at 4 quit\n");
    using K = ScriptEvent::Kind;
    const auto& ev = s.events();
    ASSERT_FALSE(ev.empty());
    // Sorted by time: the tap (written second) comes first.
    EXPECT_EQ(ev[0].kind, K::Down);
    EXPECT_DOUBLE_EQ(ev[0].time, 0.5);
    EXPECT_EQ(ev[0].position, (Vec2{540, 960}));
    EXPECT_EQ(ev[1].kind, K::Up);
    EXPECT_GT(ev[1].time, 0.5);
    EXPECT_LT(ev[1].time, 0.1 + 0.5);

    std::vector<ScriptEvent> drag, pinchUps;
    for (const auto& e : ev) {
        if (e.time >= 1 && e.time < 2) drag.push_back(e);
        if (e.time >= 2 && e.time < 3 && e.kind == K::Up) pinchUps.push_back(e);
    }
    ASSERT_GE(drag.size(), 10u);  // down, a move per frame, up
    EXPECT_EQ(drag.front().kind, K::Down);
    EXPECT_EQ(drag.back().kind, K::Up);
    EXPECT_EQ(drag.back().position, (Vec2{300, 200}));
    for (std::size_t i = 1; i + 1 < drag.size(); ++i) {
        EXPECT_EQ(drag[i].kind, K::Move);
        EXPECT_GE(drag[i].position.x, drag[i - 1].position.x);
    }
    ASSERT_EQ(pinchUps.size(), 2u);
    EXPECT_NEAR((pinchUps[1].position - pinchUps[0].position).Length(), 400, 1e-3);

    auto due = s.TakeDue(0.5);
    EXPECT_EQ(due.size(), 1u);
    EXPECT_TRUE(s.TakeDue(0.5).empty());
    s.TakeDue(100);
    EXPECT_TRUE(s.finished());
    EXPECT_DOUBLE_EQ(s.endTime(), 4);
    EXPECT_EQ(s.events().back().kind, K::Quit);
}

TEST(InputScript, ErrorsNameTheLine)
{
    const std::vector<std::string> bad = {
        "tap 1 2",       "at x tap 1 2",        "at 1 tap 1",      "at 1 wave 1 2",        "at 1 tap 1 2 3",
        "at -1 tap 1 2", "at 1 drag 0 0 1 1 0", "at 1 screenshot", "at 1 pinch 1 1 0 5 1",
    };
    for (const auto& line : bad) {
        try {
            InputScript::Parse("at 0 back\n" + line + "\n", "script.txt");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("script.txt:2"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(InputScript::LoadFile("/nonexistent/script.txt"), InputScriptError);
}

TEST(DesktopOptions, WebBaseIsHttpsOrLoopbackHttp)
{
    EXPECT_EQ(ParseDesktopOptions({}).options.webBase, "");
    EXPECT_EQ(ParseDesktopOptions({"--web-base", "https://game.example/"}).options.webBase,
              "https://game.example");
    EXPECT_EQ(ParseDesktopOptions({"--web-base", "http://127.0.0.1:8080"}).options.webBase,
              "http://127.0.0.1:8080");
    for (const char* bad : {"http://game.example", "ftp://127.0.0.1", "game.example", "--headless"}) {
        auto parsed = ParseDesktopOptions({"--web-base", bad});
        EXPECT_NE(parsed.error.find("--web-base"), std::string::npos) << bad << ": " << parsed.error;
    }
    EXPECT_NE(DesktopUsage("inkparlour").find("--web-base"), std::string::npos);
}
