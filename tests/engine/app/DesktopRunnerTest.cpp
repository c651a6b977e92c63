// Runs the built game binary as a player or a CI job would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/app/PlaceholderScene.h"
#include "engine/content/ContentPack.h"
#include "engine/render/Texture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TargetRunner.h"

using namespace ink;
namespace fs = std::filesystem;

namespace {

// Starts the built game as a separate process through the shell and judges it from outside: by its
// exit code, its collected output and the files it leaves, such as pictures, store dumps, traces,
// frame logs and analytics. The fixture gives each test its own folder. A typical test writes an
// input script there, builds the options with Headless, starts the game with Run, then decodes a
// screenshot and samples pixels or compares text. The exit codes checked here are 0 for success, 1
// for a bad content pack, 2 for refused options and 3 for a failed expectation. A data folder
// outlives a run within a test, so tests that need a fresh store remove it between runs.
struct Result
{
    // The code of a normal exit, or -1 when the shell's own process did not end by one. A game
    // killed by a signal under a surviving shell shows up as 128 plus the signal number instead.
    int exitCode;
    std::string output;
};

class DesktopRunner : public ::testing::Test
{
  protected:
    // Runs before each test, so no test sees the files of another.
    void SetUp() override
    {
        binary_ = fs::path(INK_TEST_BINARY_DIR) / ".." / "app" / "inkparlour";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // start a binary that does not exist.
        ASSERT_TRUE(fs::exists(binary_)) << "build the game first: " << binary_;
        // The process id keeps test processes that run side by side apart, and the test name
        // separates tests within one process.
        dir_ = fs::temp_directory_path() / ("ink_runner_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an interrupted earlier run could have
        // this very name. Its old pictures would satisfy the checks that a file exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // This also runs after a failed assertion, so the folder is gone when the report is read. That
    // is why the assertions print r.output.
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the binary with `args` (and `env` before it); stdout and stderr are collected.
    Result Run(const std::string& args, const std::string& env = "") const
    {
        // Each run overwrites this file, so a Result holds the text of its own run and nothing
        // from earlier ones.
        fs::path out = dir_ / "output.txt";
        // The quotes keep a path with spaces in one shell word. `args` is passed on as it is, so
        // callers quote their own paths.
        std::string game = "'" + binary_.string() + "'";
        // When a runner is set, it becomes the command and the game its first argument. It is
        // quoted as one word, so it must be a program path without options.
        if (!inktest::TargetRunner().empty()) game = "'" + inktest::TargetRunner() + "' " + game;
        // `env` has to come first: the shell takes a leading NAME=value as a variable for this one
        // command. The order of the redirections matters too, since 2>&1 copies wherever stdout
        // points at that moment, which must already be the file.
        std::string cmd = env + " " + game + " " + args + " > '" + out.string() + "' 2>&1";
        // Blocks until the command has ended, so the output file is complete when it is read
        // below.
        int status = std::system(cmd.c_str());
        std::ifstream f(out);
        std::string text((std::istreambuf_iterator<char>(f)), {});
        // The wait status is not the exit code itself: on Linux an exit with 3 arrives as 768, and
        // WEXITSTATUS takes the 3 out.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
    }
    // The size is exactly a quarter of the 1080 x 1920 reference canvas, which PixelAt relies on.
    // Change both together.
    std::string Headless(const std::string& extra) const
    {
        return "--headless --size 270x480 --data-dir '" + (dir_ / "data").string() + "' " + extra;
    }
    // Reference canvas pixels (1080 x 1920, top-left origin) -> pixel of a 270 x 480 shot.
    static Color PixelAt(const PixelData& px, float refX, float refY)
    {
        // The division by 4 is the ratio 1080 / 270, and the fraction is cut off: reference (40,
        // 840) becomes pixel (10, 210). There is no bounds check, so refX must stay below 1080 and
        // refY below 1920.
        int x = int(refX / 4), y = int(refY / 4);
        // Rows are stored top first with four bytes per pixel. Pixel (10, 210) of a 270 wide
        // picture starts at byte (210 * 270 + 10) * 4 = 226840.
        const uint8_t* p = &px.rgba[(std::size_t(y) * px.width + x) * 4];
        // Alpha is set to 1 and not read from the picture.
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }

    fs::path binary_, dir_;
};

}  // namespace

TEST_F(DesktopRunner, HeadlessRunWritesAScreenshotOfThePlaceholderScene)
{
    fs::path shot = dir_ / "out.png";
    Result r = Run(Headless("--frames 5 --screenshot '" + shot.string() + "'"), "INK_SCENE=placeholder");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    PixelData px = DecodeImageFile(shot.string());
    EXPECT_EQ(px.width, 270);
    EXPECT_EQ(px.height, 480);
    // The button is dark ink; the backdrop around it is light.
    float buttonY = 960 - kPlaceholderButtonY;
    // The sample lies 20 reference pixels inside the button's left edge, which is 5 pixels in the
    // shot, so it reads the button's fill and not its middle.
    Color button = PixelAt(px, 540 - kPlaceholderButtonWidth / 2 + 20, buttonY);
    Color backdrop = PixelAt(px, 40, buttonY);
    // The sum of three channels runs from 0 to 3, so 0.6 means an average below 0.2, and the 2.0
    // for the backdrop an average above about 0.67.
    EXPECT_LT(button.r + button.g + button.b, 0.6f);
    EXPECT_GT(backdrop.r + backdrop.g + backdrop.b, 2.0f);
    // SetUp made the parent folder but not this one, so the game must have created it.
    EXPECT_TRUE(fs::is_directory(dir_ / "data"));
}

TEST_F(DesktopRunner, ScriptedTapOnTheButtonChangesThePicture)
{
    fs::path before = dir_ / "before.png", after = dir_ / "after.png", script = dir_ / "tap.txt";
    // The button's offset counts upwards from the middle of the canvas, while script and picture
    // coordinates count downwards from the top. Hence the middle row, 960, minus the offset.
    float buttonY = 960 - kPlaceholderButtonY;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game reads it. The gestures follow one another without overlap (drag to
    // 0.2 s, pinch to 0.35 s, turn to 0.5 s), so the tap at 0.6 s also shows that they leave the
    // button usable.
    std::ofstream(script) << "at 0.1 screenshot " << before.string() << "\n"
                          << "at 0.1 drag 100 300 900 300 0.1\n"
                          << "at 0.1 back\n"
                          << "at 0.25 pinch 540 600 200 400 0.1\n"
                          << "at 0.4 turn 540 600 300 45 0.1\n"
                          << "at 0.6 tap 540 " << buttonY << "\n"
                          << "at 0.9 quit\n";
    Result r = Run(Headless("--input '" + script.string() + "' --screenshot '" + after.string() + "'"),
                   "INK_SCENE=placeholder");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    PixelData a = DecodeImageFile(before.string()), b = DecodeImageFile(after.string());
    Color edgeBefore = PixelAt(a, 540 - kPlaceholderButtonWidth / 2 + 20, buttonY);
    Color edgeAfter = PixelAt(b, 540 - kPlaceholderButtonWidth / 2 + 20, buttonY);
    // The button must be dark before the tap. Without this check a button that was light from the
    // start would pass the test.
    EXPECT_LT(edgeBefore.r, 0.3f);
    EXPECT_GT(edgeAfter.r, 0.7f) << "the tap did not reach the button";
}

TEST_F(DesktopRunner, AWindowOfAnyShapeIsFilledToItsEdgesAndAScriptedTapStillLands)
{
    // A phone of 20:9 and a tablet of 4:3: the reference canvas is matched to the width (or the
    // height) and centred, so the scripted tap at the button's reference place reaches it, and
    // the backdrop reaches every edge of the picture.
    struct Shape
    {
        int w, h;
    };
    // One shape for each side that can limit the scale. 270 x 600 gives min(0.25, 0.3125) = 0.25,
    // so the canvas is 480 high with 60 rows above and below it. 384 x 512 gives min(0.356,
    // 0.267), so the canvas is 288 wide with 48 columns on either side.
    for (Shape shape : {Shape{270, 600}, Shape{384, 512}}) {
        const std::string size = std::to_string(shape.w) + "x" + std::to_string(shape.h);
        SCOPED_TRACE(size);
        fs::path shot = dir_ / ("shot-" + size + ".png"), script = dir_ / ("tap-" + size + ".txt");
        std::ofstream(script) << "at 0.1 tap 540 " << 960 - kPlaceholderButtonY << "\nat 0.4 quit\n";
        Result r = Run("--headless --size " + size + " --data-dir '" + (dir_ / "data").string() +
                           "' --input '" + script.string() + "' --screenshot '" + shot.string() + "'",
                       "INK_SCENE=placeholder");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        PixelData px = DecodeImageFile(shot.string());
        // The size must be right before any pixel is read, because the indexes below are computed
        // from the shape and not checked against the buffer.
        ASSERT_EQ(px.width, shape.w);
        ASSERT_EQ(px.height, shape.h);
        // Two opposite corners and the middles of the top and left edges: at least one of them
        // falls in the strips outside the centred canvas for both shapes.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{shape.w - 1, shape.h - 1}, std::pair{shape.w / 2, 0},
                            std::pair{0, shape.h / 2}}) {
            const uint8_t* p = &px.rgba[(std::size_t(y) * px.width + x) * 4];
            // The bytes are added as int, so the sum reaches 765 without wrapping; 600 is an
            // average of 200 per channel.
            EXPECT_GT(p[0] + p[1] + p[2], 600) << "no backdrop at " << x << "," << y;
        }
        // The tapped button turned light (as in the 9:16 test above), at its place in the middle.
        const float scale = std::min(shape.w / 1080.0f, shape.h / 1920.0f);
        // The same spot as in the tests above, 20 reference pixels inside the left edge, but
        // worked out from the middle of the window because the canvas is centred there.
        const int bx = int(shape.w / 2 - (kPlaceholderButtonWidth / 2 - 20) * scale);
        const int by = int(shape.h / 2 - kPlaceholderButtonY * scale);
        const uint8_t* b = &px.rgba[(std::size_t(by) * px.width + bx) * 4];
        // 180 of 255 is about 0.7, the limit used for the tapped button in the 9:16 test.
        EXPECT_GT(b[0], 180) << "the tap did not reach the button";
    }
}

TEST_F(DesktopRunner, AScreenshotShowsTheWholeFrameWhileNewScreensAreMadeOverFrames)
{
    // A budget so small that every new screen is held for frames: a screenshot in the first frame
    // still shows the scene, as the one drawn at the end does.
    fs::path first = dir_ / "first.png", last = dir_ / "last.png", script = dir_ / "shot.txt";
    std::ofstream(script) << "at 0 screenshot " << first.string() << "\n";
    // With one frame in all, the scripted picture and the closing one must show the same scene,
    // even though the tiny budget would spread its preparation over later frames.
    Result r = Run(Headless("--frames 1 --prepare-budget 0.001 --input '" + script.string() +
                            "' --screenshot '" + last.string() + "'"),
                   "INK_SCENE=placeholder");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    PixelData a = DecodeImageFile(first.string()), b = DecodeImageFile(last.string());
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    EXPECT_TRUE(a.rgba == b.rgba) << "the first frame's screenshot is not the scene";
    // Two equally black pictures would pass the comparison above, so the light backdrop is checked
    // as well.
    Color backdrop = PixelAt(a, 40, 960 - kPlaceholderButtonY);
    EXPECT_GT(backdrop.r + backdrop.g + backdrop.b, 2.0f);
}

TEST_F(DesktopRunner, SeedsReachTheSceneStartAndExpectationsHold)
{
    float buttonY = 960 - kPlaceholderButtonY;
    fs::path script = dir_ / "check.txt";
    // The checks at 0 s show that the seed was in the store before the scene read its title. The
    // script has no quit line and the options set no frame limit, so the test also relies on the
    // run ending by itself after the last action.
    std::ofstream(script) << "seed pref PlaceholderTitle string Seeded before the first frame\n"
                          << "at 0 expect title Seeded before the first frame\n"
                          << "at 0 expect button Tap me\n"
                          << "at 0.5 tap 540 " << buttonY << "\n"
                          << "at 0.75 expect button Tapped!\n"
                          << "at 0.75 expect event PlaceholderTapped\n"
                          << "at 0.75 expect pref PlaceholderTitle Seeded before the first frame\n"
                          << "at 0.75 expect pref Nothing absent\n";
    // With a fixed clock two runs write the same analytics, to the millisecond.
    std::string lines[2];
    for (int run = 0; run < 2; ++run) {
        // Otherwise the second run would start from the first one's store, and the first line of
        // the analytics could be the old one, compared with itself.
        fs::remove_all(dir_ / "data");
        Result r = Run(Headless("--clock 2026-01-01T12:00:00Z --input '" + script.string() + "'"),
                       "INK_SCENE=placeholder");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::ifstream f(dir_ / "data" / "analytics.jsonl");
        std::getline(f, lines[run]);
    }
    // Two missing files would also give two equal, empty lines. The searches below rule that out.
    EXPECT_EQ(lines[0], lines[1]);
    // The click lands when the finger lifts, a few frames after 0.5 s.
    EXPECT_NE(lines[0].find("\"time\":\"2026-01-01T12:00:00.5"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("PlaceholderTapped"), std::string::npos) << lines[0];
}

TEST_F(DesktopRunner, TheStoreIsDumpedAsSeedsAndItsCommitsAreTraced)
{
    fs::path script = dir_ / "seeds.txt";
    // The seeds are written out of alphabetical order on purpose: the dump expected below lists
    // them by name. The quoted value keeps its outer spaces, its # and its inner quotes.
    std::ofstream(script) << "seed pref PlaceholderTitle string \"  spaced, # and \\\"quoted\\\"  \"\n"
                          << "seed pref \"C6 T0\" float 0.1\n"
                          << "seed pref Hearts int 3\n"
                          << "at 0.2 quit\n";
    const fs::path dump = dir_ / "store.input", trace = dir_ / "trace.txt";
    Result r = Run(Headless("--offline --input '" + script.string() + "' --dump-store '" + dump.string() +
                            "' --store-trace '" + trace.string() + "'"),
                   "INK_SCENE=placeholder");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream d(dump);
    const std::string dumped((std::istreambuf_iterator<char>(d)), {});
    // An exact comparison, so the count in the heading, the order, the types and the quoting are
    // all fixed by it.
    EXPECT_EQ(dumped,
              "# The preference store at the end of the run: 3 values.\n"
              "seed pref \"C6 T0\" float 0.1\n"
              "seed pref Hearts int 3\n"
              "seed pref PlaceholderTitle string \"  spaced, # and \\\"quoted\\\"  \"\n");
    // The dump is a script: run from it, the next run ends with the same store.
    std::ofstream(dump, std::ios::app) << "at 0.1 quit\n";
    // With the old store gone, the values at the end of the next run can come from the dump alone.
    fs::remove_all(dir_ / "data");
    const fs::path again = dir_ / "again.input";
    r = Run(Headless("--input '" + dump.string() + "' --dump-store '" + again.string() + "'"),
            "INK_SCENE=placeholder");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream a(again);
    // `dumped` was read before the quit line was appended, and that line is an action and not a
    // value, so the two texts must still match.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(a)), {}), dumped);

    // --frames 0: the game's own start (which writes its version, say) never runs: the store as is.
    fs::remove_all(dir_ / "data");
    // INK_SCENE is left out here, so it is the real game whose start must not run. The quit at 0.2
    // s is never reached either.
    r = Run(Headless("--frames 0 --input '" + script.string() + "' --dump-store '" + again.string() + "'"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream untouched(again);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(untouched)), {}), dumped);

    // The later runs were given no --store-trace, so the file still describes the first run.
    std::ifstream t(trace);
    // In the trace spaces are written as %20, both in the name C6 T0 and in the value, so the
    // fields of a line can still be split at spaces.
    const std::string traced((std::istreambuf_iterator<char>(t)), {});
    // The seeds are one commit: a run killed before its first frame has all of them or none.
    EXPECT_EQ(traced,
              "begin 1 3\nset C6%20T0 float 0.1\nset Hearts int 3\n"
              "set PlaceholderTitle string %20%20spaced,%20#%20and%20\"quoted\"%20%20\nend 1 committed\n");
}

TEST_F(DesktopRunner, AFailedExpectationExitsThreeAndNamesTheLine)
{
    struct Case
    {
        const char* name;
        std::string script;
        std::string extra;  // more options
        int exitCode;
        // Pieces of text that must all appear in the output, in any order. An empty list leaves
        // the output unchecked.
        std::vector<std::string> output;
    };
    const std::vector<Case> cases = {
        {"wrong value",
         "at 0.1 back\n# a comment\nat 0.2 expect button Nope\n",
         "",
         3,
         {"script.txt:3", "at 0.2 expect button Nope", "expected: \"Nope\"", "actual:   \"Tap me\""}},
        {"nobody answers",
         "at 0.1 expect screen Title\n",
         "",
         3,
         {"script.txt:1", "nothing answers \"screen\""}},
        {"cut short by --frames",
         "at 5 expect button Tap me\n",
         "--frames 3",
         3,
         {"script.txt:1", "never checked"}},
        // Quitting ends the run; what is still to come is checked against the final state.
        {"checked at quit", "at 0.1 quit\nat 5 expect button Tap me\n", "", 0, {}},
        {"fails at quit", "at 0.1 quit\nat 5 expect button Tapped!\n", "", 3, {"script.txt:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path script = dir_ / "script.txt";
        // Each case reuses the name script.txt, because the expected messages quote it.
        std::ofstream(script, std::ios::trunc) << c.script;
        fs::path shot = dir_ / "last.png";
        // A picture left by the case before would make the last check pass even if this run wrote
        // none.
        fs::remove(shot);
        Result r =
            Run(Headless(c.extra + " --input '" + script.string() + "' --screenshot '" + shot.string() + "'"),
                "INK_SCENE=placeholder");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        for (const auto& part : c.output)
            EXPECT_NE(r.output.find(part), std::string::npos) << part << "\n" << r.output;
        EXPECT_TRUE(fs::exists(shot)) << "the last frame is still written, to see what went wrong";
    }
}

TEST_F(DesktopRunner, BadOptionsAndMissingDisplayFailWithOneClearLine)
{
    // Neither --headless nor a data folder is given, so the bad number has to be reported before
    // the game needs a display.
    Result bad = Run("--frames nope");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos) << bad.output;

    Result script = Run(Headless("--input /nonexistent/script.txt"));
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_NE(script.output.find("/nonexistent/script.txt"), std::string::npos);

    // A plain assignment could only empty the two display variables, so the env tool is used to
    // remove them. SDL_VIDEODRIVER is emptied because a driver forced by the caller's environment
    // could open a window without a display.
    Result noDisplay = Run("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=");
    EXPECT_NE(noDisplay.exitCode, 0);
    EXPECT_NE(noDisplay.output.find("no display available; use --headless"), std::string::npos)
        << noDisplay.output;

    Result help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--screenshot"), std::string::npos);
}

TEST_F(DesktopRunner, TheFrameLogHasEveryFrameAndItsSummaryNamesTheSlowest)
{
    fs::path log = dir_ / "frames.txt", script = dir_ / "tap.txt";
    std::ofstream(script) << "at 0.1 tap 540 " << 960 - kPlaceholderButtonY << "\nat 0.5 quit\n";
    Result r = Run(Headless("--input '" + script.string() + "' --frame-log '" + log.string() + "'"),
                   "INK_SCENE=placeholder");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(log);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "# frame at_s step_ms draw_ms frame_ms");
    // `frames` is both the count so far and the number expected on the next line.
    long frames = 0, slowest = -1;
    // Below any real duration, so the first frame always becomes the slowest so far.
    double slowestMs = -1;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long frame = -1;
        double at = -1, step = -1, draw = -1, whole = -1;
        // The extraction fails if one of the five fields is missing or not a number.
        ASSERT_TRUE(fields >> frame >> at >> step >> draw >> whole) << line;
        // The numbering must start at 0 and have no gaps.
        EXPECT_EQ(frame, frames) << line;
        EXPECT_NEAR(at, double(frame) / 60, 1e-4) << line;  // headless frames last 1/60 s
        EXPECT_GE(step, 0) << line;
        EXPECT_GE(draw, 0) << line;
        // The three times are rounded separately when printed, so their sum may seem to exceed the
        // whole by a trifle; 0.002 ms allows for that.
        EXPECT_GE(whole + 0.002, step + draw) << line;  // a frame holds its step and its drawing
        // On equal times the earlier frame stays, so the summary must name the first of them too.
        if (whole > slowestMs) {
            slowestMs = whole;
            slowest = frame;
        }
        ++frames;
    }
    // The script quits at 0.5 s: on the frame whose time reaches it.
    EXPECT_EQ(frames, 31);
    EXPECT_NE(r.output.find("frame log: 31 frames in " + log.string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("(frame " + std::to_string(slowest) + ")"), std::string::npos) << r.output;
    // The leading line break demands that the draw summary starts a line of its own.
    EXPECT_NE(r.output.find("\ndraw: median "), std::string::npos) << r.output;
}

TEST_F(DesktopRunner, OptionsAndScriptsThatCannotWorkAreRefusedAtStart)
{
    fs::create_directories(dir_ / "a-folder");
    // Serves two cases: as a script without actions and as a certificate file without a
    // certificate.
    std::ofstream(dir_ / "empty.txt") << "# nothing but a comment\n\n";
    std::ofstream(dir_ / "forever.txt") << "at 0.1 back\nat 1e30 quit\n";
    std::ofstream(dir_ / "shot.txt") << "at 0.1 screenshot " << (dir_ / "missing" / "x.png").string() << "\n";
    // The space at the end lets a case's options follow directly.
    const std::string data = "--data-dir '" + (dir_ / "data").string() + "' ";
    struct Case
    {
        std::string args;
        std::vector<std::string> output;
    };
    // The last two cases cover repeated options. A lone --headless is enough for one of them,
    // because the command below already starts with it.
    const std::vector<Case> cases = {
        {"--input '" + (dir_ / "a-folder").string() + "'", {"a-folder", "is a folder"}},
        {"--input '" + (dir_ / "empty.txt").string() + "'", {"empty.txt", "no actions"}},
        {"--input '" + (dir_ / "forever.txt").string() + "'", {"forever.txt:2", "1e30"}},
        {"--input '" + (dir_ / "shot.txt").string() + "'", {"shot.txt", "missing", "does not exist"}},
        {"--screenshot '" + (dir_ / "missing" / "x.png").string() + "'", {"--screenshot", "does not exist"}},
        {"--screenshot '" + (dir_ / "a-folder").string() + "'", {"--screenshot", "is a folder"}},
        {"--dump-store '" + (dir_ / "missing" / "s.input").string() + "'",
         {"--dump-store", "does not exist"}},
        {"--store-trace '" + (dir_ / "a-folder").string() + "'", {"--store-trace", "is a folder"}},
        {"--frame-log '" + (dir_ / "missing" / "f.txt").string() + "'", {"--frame-log", "does not exist"}},
        {"--ca-certificates '" + (dir_ / "missing.pem").string() + "'", {"certificates", "does not exist"}},
        {"--ca-certificates '" + (dir_ / "empty.txt").string() + "'", {"certificates", "no PEM certificate"}},
        {"--frames 2 --frames 3", {"--frames is given twice"}},
        {"--headless", {"--headless is given twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = Run("--headless " + data + c.args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        for (const auto& part : c.output)
            EXPECT_NE(r.output.find(part), std::string::npos) << part << "\n" << r.output;
        // A run that starts creates this folder, as the first test shows, so its absence proves
        // that the refusal came first. It also keeps the cases independent of each other.
        EXPECT_FALSE(fs::exists(dir_ / "data")) << "refused only after starting";
    }
    // The environment names certificates too; the option wins.
    std::ofstream(dir_ / "one.pem") << "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
    const std::string missing = "INK_CA_CERTIFICATES='" + (dir_ / "missing.pem").string() + "'";
    Result fromEnvironment = Run("--headless " + data, missing);
    EXPECT_EQ(fromEnvironment.exitCode, 2) << fromEnvironment.output;
    EXPECT_NE(fromEnvironment.output.find("missing.pem does not exist"), std::string::npos)
        << fromEnvironment.output;
    EXPECT_FALSE(fs::exists(dir_ / "data"));
    // The variable still names the missing file that was refused just above, so an exit code of 0
    // shows that the option replaced it.
    Result optionWins =
        Run("--headless --frames 1 " + data + "--ca-certificates '" + (dir_ / "one.pem").string() + "'",
            "INK_SCENE=placeholder " + missing);
    EXPECT_EQ(optionWins.exitCode, 0) << optionWins.output;

    // The quotes make the shell pass an empty argument. Without them the option would have no
    // argument at all, which is a different mistake.
    Result emptyDir = Run("--headless --data-dir ''");
    EXPECT_EQ(emptyDir.exitCode, 2) << emptyDir.output;
    EXPECT_NE(emptyDir.output.find("--data-dir needs a value"), std::string::npos) << emptyDir.output;
}

// A copy of the shipped pack changed by `change`, under `name` in the test's folder.
static fs::path ChangedPack(const fs::path& dir, const std::string& name,
                            const std::function<void(std::vector<uint8_t>&)>& change)
{
    // Read in full into memory, so the shipped pack itself is never modified. The changes index
    // into the bytes without checks, so the pack must be readable and longer than 148 bytes.
    std::ifstream in(inktest::ShippedPackPath(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // Works on the vector in place and may also shorten it, as the truncated case does.
    change(bytes);
    fs::path path = dir / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// On a phone the renderer can lose every texture on resume, and memory can run short: the game
// makes each picture again from its source (lines of text, images, stretched sprites, kept
// pictures), and the screen shows exactly what it showed.
TEST_F(DesktopRunner, ALostContextAndLowMemoryLeaveTheScreenAsItWas)
{
    fs::path script = dir_ / "lost.input";
    const std::string shot = (dir_ / "shot").string();
    // The taps are blind: they rely on each screen being in place at its time, and the last
    // expectation notices when they went astray. Positions are in reference pixels whatever the
    // window size. The dialogue opened at 4.0 s has two seconds to come to rest, because the
    // pictures at 6.0, 6.3 and 6.6 s must not differ through movement.
    std::ofstream(script) << "seed pref Tutorial string IsComplete\n"
                             "seed pref ClientIndicator int 2\n"
                             "seed pref LoginMode string Guest\n"
                             "seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e\n"
                             "at 0.3 tap 540 840\n"   // CLIENTELE
                             "at 1.7 tap 295 570\n"   // the first client
                             "at 2.3 tap 540 1130\n"  // OK: the design request
                             "at 3.0 tap 940 250\n"   // DONE: the placement
                             "at 3.5 tap 540 1130\n"  // OK: the colour request
                             "at 4.0 back\n"          // the pause dialogue, over the colouring screen
                             "at 6.0 screenshot "
                          << shot << "-before.png\n"
                          << "at 6.1 context-lost\n"
                             "at 6.3 screenshot "
                          << shot << "-lost.png\n"
                          << "at 6.4 low-memory\n"
                             "at 6.6 screenshot "
                          << shot << "-low.png\n"
                          << "at 6.7 expect screen PauseScreen\n";
    // Headless is not used because it fixes a smaller size; this one shows four times as many
    // pixels.
    Result r =
        Run("--headless --size 540x960 --clock 2026-01-01T12:00:00Z --ads interstitial:nofill --data-dir '" +
            (dir_ / "data").string() + "' --input '" + script.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Textures were really made again, not kept.
    EXPECT_NE(r.output.find("graphics context lost: "), std::string::npos) << r.output;
    // The space after the 0 ends the number, so the search matches a count of exactly zero and not
    // one such as 10.
    EXPECT_EQ(r.output.find("graphics context lost: 0 "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("low memory: "), std::string::npos) << r.output;
    const PixelData before = DecodeImageFile(shot + "-before.png");
    for (const char* after : {"-lost.png", "-low.png"}) {
        SCOPED_TRACE(after);
        const PixelData px = DecodeImageFile(shot + after);
        // Equal sizes keep the index in the loop below inside both buffers.
        ASSERT_EQ(px.width, before.width);
        ASSERT_EQ(px.height, before.height);
        std::size_t differ = 0;
        // Counts differing bytes, alpha included, since a comparison adds 0 or 1. No tolerance is
        // given: one changed byte fails the test.
        for (std::size_t i = 0; i < px.rgba.size(); ++i) differ += px.rgba[i] != before.rgba[i];
        EXPECT_EQ(differ, 0u);
    }
}

TEST_F(DesktopRunner, ABadContentPackShowsWhatIsWrongAndFails)
{
    // A pack whose entries all check but one picture is not artwork: damaged inside, not in transit.
    ink::PackWriter rewritten;
    // Writing the pack anew gives the replaced entry a checksum that fits its bad bytes. Changing
    // the bytes in a finished pack would stop at the checksum and never reach the artwork reader.
    for (const std::string& entry : inktest::ShippedPack().Names())
        rewritten.Add(entry, entry == "designs/C3_T1.art" ? std::vector<uint8_t>{'I', 'A', 'R', 'T', 9, 9}
                                                          : inktest::ShippedPack().Read(entry));
    rewritten.WriteFile((dir_ / "inner.pack").string());
    std::ofstream(dir_ / "text.pack") << "not a pack at all";

    // The changed packs are made while this array is filled, before the first run. Flipping one
    // bit is certain to alter byte 148, and the 99 put at offset 8 must come back as the version
    // in the message.
    struct Case
    {
        std::string name;
        fs::path pack;
        std::string says;
    } cases[] = {
        // The first entry's bytes start right after the 48-byte header.
        {"flipped byte", ChangedPack(dir_, "flipped.pack", [](auto& b) { b[48 + 100] ^= 0x40; }),
         "fails its checksum"},
        {"other version", ChangedPack(dir_, "version.pack", [](auto& b) { b[8] = 99; }),
         "format version 99, but this game reads version 1"},
        {"truncated", ChangedPack(dir_, "half.pack", [](auto& b) { b.resize(b.size() / 2); }), "truncated"},
        {"not a pack", dir_ / "text.pack", "not a content pack"},
        {"missing", dir_ / "nowhere.pack", "cannot be opened"},
        {"bad artwork", dir_ / "inner.pack", "entry \"designs/C3_T1.art\" is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path shot = dir_ / "error.png";
        // Without this, the picture of the case before would stand in for one that was never
        // written.
        fs::remove(shot);
        // No frame limit and no script are given, so the game has to draw the failure screen,
        // write the picture and end by itself.
        Result r = Run(Headless("--content '" + c.pack.string() + "' --screenshot '" + shot.string() + "'"));
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The failure screen is drawn, not a black frame: light text on the dark backdrop, with the
        // pack's fonts when they can still be read and the built-in ones when not.
        ASSERT_TRUE(fs::exists(shot)) << r.output;
        PixelData px = DecodeImageFile(shot.string());
        int light = 0;
        // Steps from pixel to pixel, and the bound keeps all four bytes inside the buffer. Blue is
        // left out of the test, so a warm, yellowish white counts as light too.
        for (std::size_t i = 0; i + 3 < px.rgba.size(); i += 4)
            light += px.rgba[i] > 200 && px.rgba[i + 1] > 180;
        // The shot has 270 * 480 = 129600 pixels, so 200 is a small share: enough to tell thin
        // text from an empty screen whichever fonts were used.
        EXPECT_GT(light, 200);
    }
}
