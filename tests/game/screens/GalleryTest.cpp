// The gallery: finished jobs and saved freestyle designs are kept as pictures of the screenshot
// mode, listed newest first with their labels, kept across a restart; a damaged or missing picture
// shows the placeholder; one work opens large, shares through the platform and can be deleted; the
// back key leads out step by step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/PictureAlbum.h"
#include "engine/platform/Platform.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/TextLabel.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GalleryManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/freestyle/FreestyleSupport.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/JobSupport.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;
namespace fs = std::filesystem;
using ID = ScreenManager::ScreenID;

namespace {

constexpr ink::Vec2 kScreen{270, 480};

// A game whose album keeps its pictures in a folder and whose frames can be drawn, as the desktop
// runner's are; both are made again at each restart, on the same folder.
struct GalleryGame
{
    ink::testing::TempFolder data;
    std::unique_ptr<ink::PictureAlbum> album;
    std::unique_ptr<ink::OffscreenTarget> target;
    std::unique_ptr<ink::RecordingPlatform> platform;
    GameHarness game;

    GalleryGame()
        : game(MakeContent(),
               GameHarness::Run{.screen = kScreen, .setup = [this](ink::Runtime& rt) { Install(rt); }})
    {
    }
    void Install(ink::Runtime& rt)
    {
        album.reset();  // waits for its writes before the next one reads the folder
        album = std::make_unique<ink::PictureAlbum>(ink::PictureAlbum::Settings{.folder = data / "gallery"});
        target = std::make_unique<ink::OffscreenTarget>(int(kScreen.x), int(kScreen.y));
        platform = std::make_unique<ink::RecordingPlatform>(
            ink::DesktopPlatform::Settings{.screenshotFolder = data.path(), .shareFolder = data.path()});
        rt.services().album = album.get();
        rt.services().platform = platform.get();
        rt.SetFrameDrawer([this, &rt]() -> std::optional<ink::PixelData> {
            target->context().DrawSceneExactly(rt);
            return target->Pixels();
        });
    }
    GalleryManager& gallery() { return *game.sm().Gallery; }
    std::string Query(const std::string& name)
    {
        return game.rt().queries().Ask(name, "").value_or("absent");
    }
    void FinishClient(int level)
    {
        game.prefs().SetInt("CurrentLevel", level);
        game.OpenClient(level);
        ASSERT_TRUE(ColourForStars(game, 3));
        game.Step();
        FinishJob(game);
        game.Step();
        ASSERT_EQ(ScreenManager::CurrentScreen, ID::EndGameScreen);
        game.Reload();
    }
    // The title's gallery button; the pictures read and shown.
    void OpenGallery()
    {
        ASSERT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
        game.TapUI(*game.sm().TitleScreen->Find("GalleryButton"));
        Settle();
    }
    void Settle()
    {
        album->FinishWrites();
        game.Step(3);
    }
};

}  // namespace

TEST(Gallery, ThreeFinishedJobsAreListedNewestFirstAndSurviveARestart)
{
    GalleryGame g;
    const auto levels = g.game.gm().Levels;
    for (int level : {1, 2, 3}) g.FinishClient(level);
    g.album->FinishWrites();
    const std::string expected = levels[2].Name + " | " + levels[1].Name + " | " + levels[0].Name;
    EXPECT_EQ(g.Query("gallery"), expected);

    g.game.prefs().SetInt("ClientIndicator", 2);  // no rate prompt over the title
    g.game.Restart();
    EXPECT_EQ(g.Query("gallery"), expected) << "after a restart";
    // (The second start's app-open ad covers the title: the button's own operation.)
    g.gallery().OnOpenGallery();
    g.Settle();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::GalleryScreen);
    EXPECT_EQ(g.Query("gallery-pictures"), "3 shown, 0 placeholders");
    EXPECT_NE(g.Query("gallery-space").find("3 works"), std::string::npos);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.gallery().Slots[i].label->text, levels[2 - i].Name);
    // Each picture is the design as the screenshot mode shows it: the game's title is on it.
    const ink::AlbumEntry newest = g.album->Entries().front();
    EXPECT_EQ(newest.width, int(kScreen.x));
    EXPECT_FALSE(g.game.sm().TitleWhileShare->activeSelf()) << "and the mode was left at once";
}

TEST(Gallery, DamagedAndMissingPicturesShowThePlaceholderAndTheWorkOpensDeletesAndShares)
{
    GalleryGame g;
    for (int level : {1, 2, 3}) g.FinishClient(level);
    g.album->FinishWrites();
    const auto entries = g.album->Entries();
    std::ofstream(g.album->PathOf(entries[0].id), std::ios::binary) << "scribbled over";
    fs::remove(g.album->PathOf(entries[1].id));

    g.OpenGallery();
    EXPECT_EQ(g.Query("gallery-pictures"), "1 shown, 2 placeholders");
    g.game.TapUI(*g.gallery().Slots[0].root);
    g.Settle();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::GalleryWorkScreen);
    EXPECT_EQ(g.Query("gallery-work"), entries[0].label + " (placeholder)");

    // The undamaged one, shared: its file goes to the platform's handler.
    g.game.BackKey();
    g.game.Step();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::GalleryScreen);
    g.game.TapUI(*g.gallery().Slots[2].root);
    g.Settle();
    EXPECT_EQ(g.Query("gallery-work"), entries[2].label);
    g.game.TapUI(*g.gallery().WorkActions->Find("ShareButton"));
    g.game.Step();
    ASSERT_EQ(g.platform->shared().size(), 1u);
    EXPECT_NE(g.platform->shared()[0].url.find("/gallery/" + entries[2].id + ".png"), std::string::npos);
    EXPECT_EQ(g.Query("toast"), ScreenManager::kSharingText);

    // Deleting asks once more; "keep it" keeps it, "delete it" takes it and its file away.
    g.game.TapUI(*g.gallery().WorkActions->Find("DeleteButton"));
    g.game.Step();
    g.game.TapUI(*g.gallery().DeleteConfirm->Find("KeepItButton"));
    g.game.Step();
    EXPECT_EQ(g.album->Entries().size(), 3u);
    g.game.TapUI(*g.gallery().WorkActions->Find("DeleteButton"));
    g.game.Step();
    g.game.TapUI(*g.gallery().DeleteConfirm->Find("DeleteItButton"));
    g.Settle();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::GalleryScreen);
    EXPECT_EQ(g.album->Entries().size(), 2u);
    EXPECT_FALSE(fs::exists(g.album->PathOf(entries[2].id)));

    g.game.BackKey();
    g.game.Step();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    EXPECT_TRUE(g.game.sm().TitleScreen->activeSelf());
    EXPECT_TRUE(g.game.sm().Leaderboard->activeSelf());
}

TEST(Gallery, AFreestyleDesignSavedTwiceIsOnePictureLabelledWithItsCategory)
{
    GalleryGame g;
    g.game.prefs().SetInt("C1 T0", 1);
    EnterFreestyle(g.game);
    OpenCategory(g.game, 0);
    TapDesign(g.game, 0);
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::FreestyleColorScreen);
    g.game.gm().OnSave();
    g.game.gm().OnSave();
    g.album->FinishWrites();
    const auto entries = g.album->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "FS C1 T0");
    EXPECT_EQ(entries[0].label, g.game.gm().TattooManager[0].CategoryName);
    EXPECT_FALSE(g.game.sm().inScreenShotMode());
    EXPECT_TRUE(g.game.sm().FreestyleBackdrop->activeSelf()) << "the controls came back";
}
