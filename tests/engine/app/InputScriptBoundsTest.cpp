// Numbers in an input script are bounded: gestures expand into one move per frame, so a typo in a
// duration must be an error on its line, not billions of events (or an overflowing conversion).
#include <gtest/gtest.h>

#include "engine/app/InputScript.h"

namespace ink {
namespace {

TEST(InputScriptBounds, OutOfRangeNumbersAreErrorsOnTheirLine)
{
    struct Case
    {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"at 1 drag 0 0 1 1 90000", "drag duration"},
        {"at 1 drag 0 0 1 1 600.5", "drag duration"},
        {"at 1 pinch 540 960 200 400 5000", "pinch duration"},
        {"at 1 turn 540 960 300 90 4000", "turn duration"},
        {"at 1 drag -3e38 0 3e38 0 1", "between -100000 and 100000"},
        {"at 1 drag 0 0 1 1 1e9", "between -100000 and 100000"},
        {"at 1 tap 1e6 0", "between -100000 and 100000"},
        {"at 1 press 0 0 1e30", "between -100000 and 100000"},
        {"at 1 pinch 0 0 1 nan 1", "between -100000 and 100000"},
        {"at 1 turn 0 0 -5 90 1", "positive distance"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(std::string("at 0 back\n") + c.line + "\n", "script.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const InputScriptError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("script.txt:2: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.why), std::string::npos) << c.line << " -> " << what;
        }
    }
}

TEST(InputScriptBounds, TheLongestGesturesStillExpandFrameByFrame)
{
    InputScript s = InputScript::Parse("at 0 drag 0 0 100000 -100000 600\nat 700 press 5 5 100000\n");
    // Down, one move per 1/60 s over 600 s, up; then the press.
    EXPECT_EQ(s.events().size(), 1u + 36000u + 1u + 2u);
    EXPECT_FLOAT_EQ(s.events()[36000].position.x, 100000);
    EXPECT_DOUBLE_EQ(s.endTime(), 100700);
}

}  // namespace
}  // namespace ink
