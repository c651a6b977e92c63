// The input script format: gestures, seeds and expectations, and how expectations are answered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <filesystem>

#include "engine/app/ComposeRuntime.h"
#include "engine/app/InputScript.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/ServiceSets.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Image.h"

using namespace ink;

// One script mixes gestures, keys and a screenshot. The checks then pick the results out by time,
// so the times in the script must stay far enough apart that no gesture runs into the next one's
// window.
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
    // The checks below index into the list, so an empty one has to stop the test here.
    ASSERT_FALSE(ev.empty());
    // Sorted by time: the tap (written second) comes first.
    EXPECT_EQ(ev[0].kind, K::Down);
    EXPECT_DOUBLE_EQ(ev[0].time, 0.5);
    EXPECT_EQ(ev[0].position, (Vec2{540, 960}));
    EXPECT_EQ(ev[1].kind, K::Up);
    EXPECT_GT(ev[1].time, 0.5);
    // A tap is a short press: the finger lifts after it lands, but within a tenth of a second, so
    // between 0.5 and 0.6 here.
    EXPECT_LT(ev[1].time, 0.1 + 0.5);

    // The drag runs from 1 to 1.5 and the pinch from 2 to 2.25, so the half-open windows 1 to 2
    // and 2 to 3 each catch one whole gesture and nothing of its neighbours.
    std::vector<ScriptEvent> drag, pinchUps;
    for (const auto& e : ev) {
        if (e.time >= 1 && e.time < 2) drag.push_back(e);
        if (e.time >= 2 && e.time < 3 && e.kind == K::Up) pinchUps.push_back(e);
    }
    // Half a second at 60 moves a second gives about 30 events, so 10 is a loose lower bound that
    // does not depend on the exact step count. It also makes front() and back() valid below.
    ASSERT_GE(drag.size(), 10u);  // down, a move per frame, up
    EXPECT_EQ(drag.front().kind, K::Down);
    EXPECT_EQ(drag.back().kind, K::Up);
    EXPECT_EQ(drag.back().position, (Vec2{300, 200}));
    // The first and last events are the down and the up, so the loop covers just what lies
    // between. The drag goes from x 100 to 300, so x may stand still but must not go back.
    for (std::size_t i = 1; i + 1 < drag.size(); ++i) {
        EXPECT_EQ(drag[i].kind, K::Move);
        EXPECT_GE(drag[i].position.x, drag[i - 1].position.x);
    }
    ASSERT_EQ(pinchUps.size(), 2u);
    // The fourth number of a pinch is the final distance between the two fingers, not each
    // finger's distance from the centre: they lift 400 apart. The tolerance allows for float
    // rounding.
    EXPECT_NEAR((pinchUps[1].position - pinchUps[0].position).Length(), 400, 1e-3);

    // The time given is included: the tap's down at exactly 0.5 is due, while its up, a little
    // later, is not. Asking again for the same time gives nothing, because an event is handed out
    // once.
    auto due = s.TakeDue(0.5);
    EXPECT_EQ(due.size(), 1u);
    EXPECT_TRUE(s.TakeDue(0.5).empty());
    // Any time past the last event, at 4, drains the rest of the script.
    s.TakeDue(100);
    EXPECT_TRUE(s.finished());
    EXPECT_DOUBLE_EQ(s.endTime(), 4);
    // Taking events does not remove them from events(), so the quit can still be read after
    // everything has been handed out.
    EXPECT_EQ(s.events().back().kind, K::Quit);
}

TEST(InputScript, TheAppsLifecycleIsActedOutInOrder)
{
    auto s = InputScript::Parse("at 1 background\nat 2 foreground\nat 3 low-memory\nat 4 context-lost\n");
    using K = ScriptEvent::Kind;
    std::vector<K> kinds;
    for (const auto& e : s.events()) kinds.push_back(e.kind);
    // Comparing whole vectors checks the order and also that each line gives exactly one event,
    // unlike a gesture, which expands into several.
    EXPECT_EQ(kinds, (std::vector<K>{K::Background, K::Foreground, K::LowMemory, K::ContextLost}));
}

TEST(InputScript, ErrorsNameTheLine)
{
    // Each entry should be refused for a reason of its own: a missing word, a word too many, an
    // unknown verb, a zero duration or an unclosed quote. The numbers sit just past a limit where
    // there is one: 4294967296 is 2 to the 32nd and does not fit a 32-bit int, and 1e39 is above
    // the largest float, about 3.4e38.
    const std::vector<std::string> bad = {
        "tap 1 2",
        "at x tap 1 2",
        "at 1 tap 1",
        "at 1 wave 1 2",
        "at 1 tap 1 2 3",
        "at -1 tap 1 2",
        "at 1 drag 0 0 1 1 0",
        "at 1 screenshot",
        "at 1 pinch 1 1 0 5 1",
        // Numbers that would run for ever, overflow a step count or reach the input as infinity.
        "at 1e30 tap 1 2",
        "at 3601 back",
        "at nan back",
        "at inf back",
        "at 1 drag 0 0 1 1 1e30",
        "at 1 press 1 1 inf",
        "at 1 tap 1e30 2",
        "at 1 turn 540 960 300 nan 1",
        // Seeds.
        "seed pref",
        "seed pref K",
        "seed pref K int",
        "seed pref K int 1.5",
        "seed pref K int 4294967296",
        "seed pref K bool 1",
        "seed pref K float nan",
        "seed pref K float 1e39",
        "seed pref K string",
        "seed pref K int 1 2",
        "seed prefs K int 1",
        "seed clear everything",
        "seed pref \"\" int 1",
        // Expectations.
        "at 1 expect",
        "at 1 expect screen",
        "at 1 expect pref K",
        "at 1 expect event",
        "at 1 expect event A B",
        "at 1 expect event A absent now",
        "at 1 background now",
        "at 1 low-memory 20",
        "at 1 expect pref \"K 1",
        "at 1 expect pref K \"a\" b",
        "at 1 expect pref K\"x\" 1",
    };
    for (const auto& line : bad) {
        try {
            InputScript::Parse("at 0 back\n" + line + "\n", "script.txt");
            // Reached only when Parse returns. The failure is recorded without leaving the loop,
            // so one run lists every line that was wrongly accepted.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("script.txt:2"), std::string::npos) << e.what();
        }
    }
    // A file that cannot be read raises the same exception type as a bad line, so a caller needs
    // one handler for both.
    EXPECT_THROW(InputScript::LoadFile("/nonexistent/script.txt"), InputScriptError);
}

TEST(InputScript, AScriptThatDoesNothingOrIsAFolderIsRefused)
{
    for (const char* text : {"", "\n\n", "# only a comment\n   # and another\n"})
        EXPECT_THROW(InputScript::Parse(text, "empty.txt"), InputScriptError) << '"' << text << '"';
    EXPECT_NO_THROW(InputScript::Parse("seed pref A int 1\n"));  // a start state alone is a script
    try {
        // The system's temporary directory is used because it is a folder that can be expected to
        // exist.
        InputScript::LoadFile(std::filesystem::temp_directory_path().string());
        ADD_FAILURE() << "a folder was read as a script";
    } catch (const InputScriptError& e) {
        // The message has to say that the path is a folder, since the exception type alone would
        // not tell this from a script with a mistake in it.
        EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos) << e.what();
    }
}

TEST(InputScript, AScriptThatWouldFillMemoryIsRefused)
{
    std::string text;
    // 3600 seconds at 60 moves a second is 216000. Four such lines make 864000 moves and are
    // accepted; the fifth would bring the total to 1080000 and is refused.
    for (int i = 0; i < 10; ++i) text += "at 0 drag 0 0 1 1 3600\n";  // 216000 moves each
    try {
        InputScript::Parse(text, "long.txt");
        ADD_FAILURE() << "accepted";
    } catch (const InputScriptError& e) {
        // The limit is on the script's total, not on one line, and the error names the line that
        // crosses it: 5, although all ten lines are alike.
        EXPECT_NE(std::string(e.what()).find("long.txt:5"), std::string::npos) << e.what();
    }
}

TEST(InputScript, SeedsAndExpectationsReadTheirValues)
{
    // The position of each line matters: the table further down expects line numbers 7 to 14, so
    // adding or removing a line here shifts them.
    auto s = InputScript::Parse(
        "seed pref GameHearts int -4\n"
        "seed pref Volume float 0.25   # a comment\n"
        "seed pref Greeting string   two  words here  \n"
        "seed pref \"C6 T0\" string \"# not a comment\"\n"
        "seed pref Empty string \"\"\n"
        "seed pref Quoted string \"say \\\"hi\\\"\"\n"
        "at 2 expect screen ClienteleScreen\n"
        "at 1 expect pref \"C6 T0\" \"# not a comment\"\n"
        "at 1 expect pref Missing absent\n"
        "at 1 expect pref Word \"absent\"\n"
        "at 1.5 expect event GameExit\n"
        "at 1.6 expect visible TitleScreen/Leaderboard\n"
        "at 1.6 expect hidden Main Camera\n"
        "at 1.6 expect pressable SettingsButton\n",
        "s.txt");
    using T = ScriptSeed::Type;
    const auto& seeds = s.seeds();
    ASSERT_EQ(seeds.size(), 6u);
    EXPECT_EQ(seeds[0].key, "GameHearts");
    EXPECT_EQ(seeds[0].type, T::Int);
    EXPECT_EQ(seeds[0].intValue, -4);
    EXPECT_EQ(seeds[1].type, T::Float);
    // 0.25 has an exact binary form, so plain equality is right here.
    EXPECT_EQ(seeds[1].floatValue, 0.25f);
    EXPECT_EQ(seeds[2].stringValue, "two  words here");  // the rest of the line, spaces inside kept
    EXPECT_EQ(seeds[3].key, "C6 T0");
    // Inside quotes a # is text; outside them it starts a comment, as on the Volume line.
    EXPECT_EQ(seeds[3].stringValue, "# not a comment");
    EXPECT_EQ(seeds[4].stringValue, "");
    // A backslash keeps a quote inside a quoted value, and the backslash itself is dropped.
    EXPECT_EQ(seeds[5].stringValue, "say \"hi\"");

    using W = ScriptExpectation::Want;
    // One row for each expected event, compared field by field with what the parser stored.
    struct Want
    {
        const char* name;
        const char* argument;
        W want;
        const char* value;
        const char* where;
        double time;
    };
    // In time order: the screen check (written first) comes last.
    const Want wants[] = {
        {"pref", "C6 T0", W::Value, "# not a comment", "s.txt:8", 1},
        {"pref", "Missing", W::Absent, "absent", "s.txt:9", 1},
        {"pref", "Word", W::Value, "absent", "s.txt:10", 1},
        {"event", "GameExit", W::Present, "", "s.txt:11", 1.5},
        {"visible", "TitleScreen/Leaderboard", W::Value, "drawn", "s.txt:12", 1.6},
        {"visible", "Main Camera", W::NotValue, "drawn", "s.txt:13", 1.6},
        {"pressable", "SettingsButton", W::Value, "pressable", "s.txt:14", 1.6},
        {"screen", "", W::Value, "ClienteleScreen", "s.txt:7", 2},
    };
    // The loop indexes both lists with the same i, so their sizes must agree first.
    ASSERT_EQ(s.events().size(), std::size(wants));
    for (std::size_t i = 0; i < std::size(wants); ++i) {
        const ScriptEvent& e = s.events()[i];
        ASSERT_EQ(e.kind, ScriptEvent::Kind::Expect);
        EXPECT_DOUBLE_EQ(e.time, wants[i].time);
        // The event itself carries only the time and kind checked above; what is expected is
        // looked up through the script that made the event.
        const ScriptExpectation& x = s.expectation(e);
        EXPECT_EQ(x.name, wants[i].name);
        EXPECT_EQ(x.argument, wants[i].argument);
        EXPECT_EQ(x.want, wants[i].want) << x.line;
        // The value is compared only for the two kinds of want that test against one.
        if (x.want == W::Value || x.want == W::NotValue) EXPECT_EQ(x.value, wants[i].value);
        EXPECT_EQ(x.where, wants[i].where);
    }
    // After sorting, the last event is the check at time 2, although it was written before the
    // others. Its source text is kept for use in failure messages.
    EXPECT_EQ(s.expectation(s.events().back()).line, "at 2 expect screen ClienteleScreen");
}

namespace {

// Has no behaviour of its own. It serves as an owner for a registered query, so that destroying it
// can be seen to end the query.
class ProbeComponent : public Component
{
    INK_COMPONENT(ProbeComponent)
};

// Checks one script line against a runtime; empty when it holds.
std::optional<std::string> Check(const std::string& line, const NamedValues& values)
{
    // The line under test is always the second one, which is why the failures below are expected
    // to start with check.txt:2.
    InputScript s = InputScript::Parse("at 0 back\n" + line + "\n", "check.txt");
    // The back event of the first line is skipped, and the first expectation found decides the
    // result.
    for (const ScriptEvent& e : s.events())
        if (e.kind == ScriptEvent::Kind::Expect) return CheckExpectation(s.expectation(e), values);
    // An empty result means the expectation held, so a line without one must be reported here or
    // it would pass unnoticed.
    ADD_FAILURE() << "no expectation in " << line;
    return std::nullopt;
}

}  // namespace

TEST(ScriptExpectations, AreAnsweredByTheEngineAndTheGame)
{
    Runtime runtime;
    ComposeRuntime(runtime);
    TestServices services(runtime);
    // Seeds go through the same parser and ApplySeeds as in a real script, so the answers below
    // also depend on how each type is written to the store and turned back into text.
    ApplySeeds(InputScript::Parse("seed pref Hearts int 4\n"
                                  "seed pref Volume float 0.5\n"
                                  "seed pref \"F1 C6 T0\" string 1,2,3\n"
                                  "seed pref Name string Ada Lovelace\n")
                   .seeds(),
               services.prefs);
    // The same event with and without parameters: expect event takes only a name, so the
    // parameters play no part in the answer.
    services.analytics.SendEvent("LevelStart", {{"level", "3"}});
    services.analytics.SendEvent("LevelStart");
    std::string screen = "TitleScreen";
    // The screen query belongs to the game, so the test registers it. The lambda holds a reference
    // to the local string and ignores its argument, because expect screen names none.
    runtime.queries().Register("screen", [&](const std::string&) { return std::optional(screen); });

    struct Case
    {
        const char* line;
        bool holds;
    };
    // Values must match whole: Ada does not match Ada Lovelace. A missing key is not the same as
    // zero, so expecting 0 from Nobody fails while expecting absent holds.
    const Case cases[] = {
        {"at 1 expect pref Hearts 4", true},           {"at 1 expect pref Hearts 5", false},
        {"at 1 expect pref Hearts 4.0", false},  // compared as text
        {"at 1 expect pref Volume 0.5", true},         {"at 1 expect pref \"F1 C6 T0\" 1,2,3", true},
        {"at 1 expect pref Name Ada Lovelace", true},  {"at 1 expect pref Name Ada", false},
        {"at 1 expect pref Nobody absent", true},      {"at 1 expect pref Hearts absent", false},
        {"at 1 expect pref Nobody 0", false},          {"at 1 expect event LevelStart", true},
        {"at 1 expect event GameExit absent", true},   {"at 1 expect event LevelStart absent", false},
        {"at 1 expect event GameExit", false},         {"at 1 expect screen TitleScreen", true},
        {"at 1 expect screen ClienteleScreen", false},
    };
    // Check gives nothing on success and a message on failure, so the negation turns its result
    // into "holds".
    for (const Case& c : cases) EXPECT_EQ(!Check(c.line, runtime.queries()), c.holds) << c.line;

    // A failure names the line and shows both sides.
    auto failure = Check("at 1 expect pref Hearts 5   # the comment is not shown", runtime.queries());
    ASSERT_TRUE(failure);
    // The newline straight after the 5 shows that the comment and the spaces before it were cut
    // from the quoted line.
    EXPECT_NE(failure->find("check.txt:2: at 1 expect pref Hearts 5\n"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("expected: \"5\""), std::string::npos) << *failure;
    EXPECT_NE(failure->find("actual:   \"4\""), std::string::npos) << *failure;
    failure = Check("at 1 expect pref Nobody 0", runtime.queries());
    // A missing key is shown without quotes, which tells it apart from a stored text "absent".
    EXPECT_NE(failure->find("actual:   absent"), std::string::npos) << *failure;
    failure = Check("at 1 expect event GameExit", runtime.queries());
    EXPECT_NE(failure->find("never logged"), std::string::npos) << *failure;

    // What the screen shows is the engine's to answer, by the object's name.
    auto& canvas = runtime.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& board = runtime.scene().CreateObject("Leaderboard", &canvas);
    board.AddComponent<UIRect>().size = {960, 460};
    board.AddComponent<Image>();
    runtime.Step(1.0f / 60);
    EXPECT_FALSE(Check("at 1 expect visible Leaderboard", runtime.queries()));
    failure = Check("at 1 expect hidden Leaderboard", runtime.queries());
    ASSERT_TRUE(failure);
    // A failed hidden check reports the same value as visible does, with "not" in front, because
    // it is the same query negated.
    EXPECT_NE(failure->find("expected: not \"drawn\""), std::string::npos) << *failure;
    // No further Step follows: the next questions already see the change.
    board.SetActive(false);
    EXPECT_FALSE(Check("at 1 expect hidden Leaderboard", runtime.queries()));
    failure = Check("at 1 expect visible Leaderboard", runtime.queries());
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("actual:   \"not drawn: it is hidden\""), std::string::npos) << *failure;
    // A misspelt name must be reported as unknown, not as an object that happens to be hidden.
    failure = Check("at 1 expect visible Nobody", runtime.queries());
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("no object is named \"Nobody\""), std::string::npos) << *failure;
}

TEST(ScriptExpectations, ANameNobodyAnswersFails)
{
    // Neither ComposeRuntime nor the test registers a screen query here, so the question has
    // nobody to go to. It must fail rather than count as held.
    Runtime runtime;
    TestServices services(runtime);
    auto failure = Check("at 1 expect screen TitleScreen", runtime.queries());
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("check.txt:2"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("nothing answers \"screen\""), std::string::npos) << *failure;

    // A value bound to a component stops answering when a reload destroys it.
    SceneObject& holder = runtime.scene().CreateObject("holder");
    auto& owner = holder.AddComponent<ProbeComponent>();
    // The lambda captures nothing of the component; the owner is passed separately, and that ties
    // the query's life to it.
    runtime.queries().Register("screen", owner,
                               [](const std::string&) { return std::optional<std::string>("Title"); });
    EXPECT_FALSE(Check("at 1 expect screen Title", runtime.queries()));
    // Destroyed at once rather than at the end of a frame, so the next question already comes
    // after the owner is gone.
    runtime.scene().DestroyImmediate(holder);
    failure = Check("at 1 expect screen Title", runtime.queries());
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("nothing answers"), std::string::npos) << *failure;

    // Without services the engine's own values fail with a reason instead of crashing.
    Runtime bare;
    ComposeRuntime(bare);
    failure = Check("at 1 expect pref Hearts 4", bare.queries());
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("no preference store"), std::string::npos) << *failure;
}

TEST(ScriptExpectations, EventsCountOnlyThisRunForTheFileSinkToo)
{
    Runtime runtime;
    ComposeRuntime(runtime);
    ManualClock clock;
    // The process id in the name keeps test runs at the same time from sharing a file; the remove
    // below clears one left behind under a reused id.
    auto file =
        std::filesystem::temp_directory_path() / ("ink_events_" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(file);
    {
        // The inner scope ends this sink before the next one opens the same file, as when one run
        // of the game follows another.
        FileAnalytics earlier(file, clock);
        earlier.SendEvent("GameExit");  // a previous run's line in the same file
    }
    FileAnalytics analytics(file, clock);
    runtime.services().analytics = &analytics;
    // The file already holds a GameExit, yet the check must fail, because this sink has logged
    // nothing itself.
    EXPECT_TRUE(Check("at 1 expect event GameExit", runtime.queries()));
    analytics.SendEvent("GameExit");
    analytics.SendEvent("GameExit");
    EXPECT_FALSE(Check("at 1 expect event GameExit", runtime.queries()));
    // The file has three GameExit lines by now; only the two sent through this sink count. The
    // query answers with the count as text.
    EXPECT_EQ(runtime.queries().Ask("event", "GameExit"), std::optional<std::string>("2"));
    // The sink is declared after the runtime and so is destroyed before it; clearing the pointer
    // keeps the runtime from holding a dead object.
    runtime.services().analytics = nullptr;
    std::filesystem::remove(file);
}

TEST(SeedLines, AStoreWrittenAsSeedsReadsBackTheSame)
{
    // The store at the end of a run, or a player's, becomes the start of a script.
    const std::map<std::string, StoredValue> entries = {
        {"GameHearts", -4},
        {"min", INT32_MIN},
        {"tenth", 0.1f},
        {"max", FLT_MAX},
        {"tiny", 1e-45f},
        {"CID1 C6 T0", std::string("FF0000 000000 ")},  // a list ends with a space
        {"empty", std::string("")},
        {"absent", std::string("absent")},  // text, not a missing key
        {"words", std::string("two  words")},
        {" padded ", std::string(" padded ")},
        {"comment", std::string("# not a comment")},
        {"quotes", std::string("say \"hi\" \\ \\\" \\n")},
        {"lines", std::string("one\ntwo\r\tthree")},
        {"utf8 \xc3\xa9", std::string("caf\xc3\xa9")},
    };
    const std::string text = SeedLines(entries);
    EXPECT_NE(text.find("seed pref GameHearts int -4\n"), std::string::npos);
    // The key needs quotes because of its spaces, and the value because a bare one loses spaces at
    // the end of the line.
    EXPECT_NE(text.find("seed pref \"CID1 C6 T0\" string \"FF0000 000000 \"\n"), std::string::npos);
    EXPECT_NE(text.find("seed pref words string two  words\n"), std::string::npos);  // bare when it can be
    MemoryPreferenceStore store;
    ApplySeeds(InputScript::Parse(text).seeds(), store);
    EXPECT_EQ(store.Entries(), entries);
    // Writing the restored store again gives the same text, so repeated saving and loading does
    // not drift.
    EXPECT_EQ(SeedLines(store.Entries()), text);
}

TEST(SeedLines, SeedClearStartsFromTheSeedsAloneInOneCommit)
{
    // Counts finished commits. Writing does nothing because only the number that end matters here.
    struct Commits : StoreObserver
    {
        int done = 0;
        void Writing(const StoreCommit&) override {}
        void Done(const StoreCommit&, bool) override { ++done; }
    } commits;
    MemoryPreferenceStore store;
    // Set before the observer is attached, so this write is not in the count.
    store.SetInt("LeftByAnEarlierRun", 1);
    store.SetObserver(&commits);
    // The clear sits between two seeds: it drops what the store held and also A, seeded above it,
    // and leaves only B.
    ApplySeeds(InputScript::Parse("seed pref A int 1\nseed clear\nseed pref B int 2\n").seeds(), store);
    EXPECT_EQ(store.Entries(), (std::map<std::string, StoredValue>{{"B", 2}}));
    // Three seed lines but a single commit, so the store is never saved half seeded.
    EXPECT_EQ(commits.done, 1);
}
