// The screenshot mode: the controls around the design go and come back, and the camera keeps the
// frame the player sees, without controls, as a PNG in the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Image.h"
#include "engine/platform/Platform.h"
#include "engine/render/Offscreen.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/freestyle/FreestyleSupport.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {

// Used for both the game's screen and the drawing target, so a screen position is also a pixel
// position in the picture.
constexpr ink::Vec2 kScreen{540, 960};

// The freestyle colouring of "C1 T0", its first part red.
void OpenRedDesign(GameHarness& game)
{
    game.prefs().SetInt("C1 T0", 1);
    SeedRedFirstPart(game.prefs(), "C1 T0", 20);
    EnterFreestyle(game);
    OpenCategory(game, 0);
    TapDesign(game, 0);
    // A failed ASSERT in a helper leaves the helper and not the test, so the calling test goes on
    // with the failure recorded.
    ASSERT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::FreestyleColorScreen);
}

// Steps frames and draws each one, handing the drawn frame over when the game asked for it, as
// the desktop runner does.
void StepDrawn(GameHarness& game, ink::OffscreenTarget& target, int frames)
{
    for (int i = 0; i < frames; ++i) {
        // The order matters: step, draw, then hand over. The picture must show the frame as it is
        // after the step that asked for it, with the controls already hidden.
        game.Step();
        target.context().DrawScene(game.rt());
        if (game.rt().frameCaptureRequested()) game.rt().DeliverFrameCapture(target.Pixels());
    }
}

ink::Color PixelAt(const ink::PixelData& px, GameHarness& game, ink::Vec2 canvas)
{
    // The canvas point becomes a pixel, four bytes each, row by row: in a picture 540 wide, column
    // 10 of row 2 starts at byte (2 * 540 + 10) * 4 = 4360. The point must lie on the screen, as
    // nothing checks the index.
    ink::Vec2 s = game.rt().CanvasToScreen(canvas);
    const std::size_t i = (static_cast<std::size_t>(s.y) * px.width + static_cast<std::size_t>(s.x)) * 4;
    return {px.rgba[i] / 255.0f, px.rgba[i + 1] / 255.0f, px.rgba[i + 2] / 255.0f, 1};
}

bool Near(const ink::Color& a, const ink::Color& b)
{
    // Each channel may differ by about 7 steps of 255. Alpha is left out, and PixelAt reports it
    // as 1 anyway.
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

}  // namespace

// The mode has to remember what it hid. Showing every control on the way out would bring up ones
// that were not there before, such as PauseButton1.
TEST(ScreenShot, TheModeTakesAwayOnlyWhatShowsAndBringsBackOnlyThat)
{
    GameHarness game(MakeContent());
    OpenRedDesign(game);
    ScreenManager& sm = game.sm();
    GameManager& gm = game.gm();
    std::vector<ink::SceneObject*> shown = {sm.ColorPallete.get(), sm.DoneButton2.get(),
                                            sm.FreestyleBackdrop.get(), sm.FreeStyleCScreen.get()};
    for (auto* o : shown) ASSERT_TRUE(o->activeSelf()) << o->name();
    ASSERT_FALSE(sm.PauseButton1->activeSelf());
    ASSERT_FALSE(sm.TitleWhileShare->activeSelf());

    // The argument is what becomes of the controls: false hides them and enters the mode, true
    // brings them back and leaves it.
    sm.TriggerScreenShotMode_FS(false);
    EXPECT_TRUE(sm.inScreenShotMode());
    for (auto* o : shown) EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_TRUE(sm.TitleWhileShare->activeSelf());
    EXPECT_TRUE(gm.CurrentTattoo->gameObject().activeInHierarchy());
    // By now the controls are hidden, so remembering the state afresh here would leave nothing to
    // bring back.
    sm.TriggerScreenShotMode_FS(false);  // a second entry changes nothing

    sm.TriggerScreenShotMode_FS(true);
    EXPECT_FALSE(sm.inScreenShotMode());
    for (auto* o : shown) EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_FALSE(sm.PauseButton1->activeSelf());  // it was not showing before
    EXPECT_FALSE(sm.GenericUIScreen->activeSelf());
    EXPECT_FALSE(sm.TitleWhileShare->activeSelf());
}

TEST(ScreenShot, TheCameraKeepsAPngOfTheDesignWithNoControls)
{
    // The folder and the platform are declared before the game, so they are still there while the
    // game holds its pointer to the platform.
    ink::testing::TempFolder folder;
    ink::RecordingPlatform platform({.screenshotFolder = folder.path()});
    GameHarness game(MakeContent(), false, kScreen);
    game.rt().services().platform = &platform;
    OpenRedDesign(game);
    ScreenManager& sm = game.sm();
    ink::OffscreenTarget target(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));

    game.TapUI(*sm.FreestyleBackdrop->Find("CameraButton"));
    // These frames cover hiding the controls, the capture and the return. Without drawing, the
    // request for a frame would go unanswered.
    StepDrawn(game, target, 4);

    ASSERT_EQ(platform.screenshots().size(), 1u);
    // The file has to be complete before the folder is listed and the picture read.
    platform.FinishWrites();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the name.
    EXPECT_EQ(files[0].filename().string().rfind("inkparlour-2025", 0), 0u) << files[0];
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(game.gm().toastLabel->text, ScreenShotToastText(files[0].string()));
    // The temporary folder's file is copied to the build folder, replacing the picture of an
    // earlier run.
    std::filesystem::copy_file(files[0], std::string(INK_TEST_BINARY_DIR) + "/freestyle_screenshot.png",
                               std::filesystem::copy_options::overwrite_existing);

    const ink::PixelData shot = ink::DecodeImageFile(files[0].string());
    // The width is checked before any pixel is read, because PixelAt uses it to find its row.
    ASSERT_EQ(shot.width, static_cast<int>(kScreen.x));
    const ink::Color backdrop = game.rt().scene().FindComponent<ink::Camera>()->backgroundColor;
    // Where the controls stand on the colouring screen there is only the backdrop now.
    struct Place
    {
        const char* what;
        ink::Vec2 canvas;
    } controls[] = {
        {"palette", {400, 100}}, {"palette bottom", {440, -600}}, {"done", {400, 710}},
        {"pause", {460, 870}},   {"back", {-440, 860}},           {"save", {-390, 540}},
        {"camera", {-200, 540}}, {"size slider", {-40, -600}},    {"turn slider", {-40, -730}},
    };
    for (const Place& p : controls) EXPECT_TRUE(Near(PixelAt(shot, game, p.canvas), backdrop)) << p.what;
    // The design is there, its first part red, and the game's title above it.
    ink::Vec2 part =
        game.rt().ScreenToCanvas(ink::Camera::Main(game.scene())->WorldToScreen(game.PointOnPart(0)));
    // The part's place goes from world to screen to canvas, since PixelAt takes canvas points. The
    // red limits leave some room for shading and rounding.
    ink::Color red = PixelAt(shot, game, part);
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.g, 0.1f);
    // Samples every second unit in a band 600 wide and 70 high, 10500 points in all. More than 300
    // must differ from the backdrop, which shows that something is drawn there without tying the
    // test to the letters' shapes.
    int titlePixels = 0;
    for (float x = -300; x < 300; x += 2)
        for (float y = 730; y < 800; y += 2) titlePixels += !Near(PixelAt(shot, game, {x, y}), backdrop);
    EXPECT_GT(titlePixels, 300);

    // And the controls are back for the player.
    EXPECT_FALSE(sm.inScreenShotMode());
    EXPECT_TRUE(sm.ColorPallete->activeSelf());
    EXPECT_TRUE(sm.FreestyleBackdrop->activeSelf());
    EXPECT_FALSE(sm.TitleWhileShare->activeSelf());
    EXPECT_EQ(game.rt().queries().Ask("screenshots", ""), "1");
}

// This harness steps the game without drawing, so the requested frame is not delivered. The mode
// has to give up by itself, or the player would be left without controls.
TEST(ScreenShot, WithoutAPictureTheToastSaysSoAndTheControlsComeBack)
{
    GameHarness game(MakeContent());
    OpenRedDesign(game);
    ScreenManager& sm = game.sm();
    game.TapUI(*sm.FreestyleBackdrop->Find("CameraButton"));
    EXPECT_TRUE(sm.inScreenShotMode());
    game.Advance(1.2f);  // nothing draws here, so no frame ever comes
    EXPECT_FALSE(sm.inScreenShotMode());
    EXPECT_TRUE(sm.ColorPallete->activeSelf());
    EXPECT_EQ(game.gm().toastLabel->text, "The screenshot could not be saved.");
}

// A short path stays on one line. A longer one is split between folder and file name; if the
// folder is still too long, it loses its front part to "...". The file name is kept whole even
// when it is longer than a line.
TEST(ScreenShot, TheToastBreaksThePathWhereItFits)
{
    struct Case
    {
        const char* path;
        const char* text;
    } cases[] = {
        {"/tmp/shot.png", "Screenshot saved to\n/tmp/shot.png"},
        {"/home/ada/.local/share/InkParlour/InkParlour/inkparlour-20260101-120000.png",
         "Screenshot saved to\n.../InkParlour/InkParlour/\ninkparlour-20260101-120000.png"},
        {"/data/games/ink/inkparlour-20260101-120000.png",
         "Screenshot saved to\n/data/games/ink/\ninkparlour-20260101-120000.png"},
        {"shots/a-name-much-longer-than-one-line-of-the-toast.png",
         "Screenshot saved to\nshots/\na-name-much-longer-than-one-line-of-the-toast.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenShotToastText(c.path), c.text) << c.path;
}
