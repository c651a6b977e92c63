// Every screen of the game on the screen shapes it runs on: phones of 9:16, 19.5:9 and 20:9 in
// three sizes, and a 4:3 tablet. On each, drawn as a screenshot draws it, the frame is filled to
// its edges (no bars), and the layout check finds nothing (engine/ui/LayoutCheck.h): nothing the
// interface draws leaves the screen, no two controls overlap, no control runs over the edge of a
// panel that is not its own, every text fits its box, and every captioned control stands out from
// what is around it. A failure names the screen, the shape and each finding; the frame is written
// to INK_TEST_BINARY_DIR/shapes/ for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "engine/platform/LeaderboardOverlay.h"
#include "engine/platform/PictureAlbum.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Slider.h"
#include "game/RateHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/GalleryManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/freestyle/FreestyleSupport.h"
#include "tests/game/online/OnlineSupport.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/JobSupport.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

struct Shape
{
    int width, height;
};
// 20:9, 16:9, 20:9 at a phone's top resolution, 4:3, and a small 16:9.
constexpr Shape kShapes[] = {{1080, 2400}, {1080, 1920}, {1440, 3200}, {1536, 2048}, {720, 1280}};

const SceneContent& Content()
{
    return LoadSceneContent(inktest::ShippedPack());
}

// What a visit needs besides a game: a store, an album and a frame drawer for the gallery, the
// online services for the game services' screens.
struct Extras
{
    Shape shape{};
    ink::MemoryPreferenceStore store;
    ink::testing::TempFolder folder;
    std::unique_ptr<ink::PictureAlbum> album;
    std::unique_ptr<ink::OffscreenTarget> drawer;
    OnlineServices online;
};

struct Visit
{
    const char* name;
    // How the game starts: the stored values and services it runs with.
    std::function<GameHarness::Run(Extras&)> run;
    std::function<void(GameHarness&, Extras&)> open;
};

GameHarness::Run Plain(Extras&)
{
    GameHarness::Run run;
    run.ads.defaults.fill = ink::ads::Fill::NoFill;  // no banner, no interstitial before a dialogue
    return run;
}

// A plain run on a store that `seed` writes first.
std::function<GameHarness::Run(Extras&)> Seeded(std::function<void(ink::PreferenceStore&)> seed)
{
    return [seed](Extras& extras) {
        GameHarness::Run run = Plain(extras);
        seed(extras.store);
        run.prefs = &extras.store;
        return run;
    };
}

// With the banner running along the colouring screens.
GameHarness::Run WithBanner(Extras&)
{
    return GameHarness::Run{};
}

// The game services signed in, their screens drawn as the desktop game draws them.
GameHarness::Run Online(Extras& extras)
{
    GameHarness::Run run = Plain(extras);
    extras.online.returningGuest = true;
    run.setup = [&extras](ink::Runtime& rt) {
        extras.online.Install(rt);
        ink::DrawLeaderboardPanels(rt, *extras.online.games);
    };
    return run;
}

// The album keeps its pictures in a folder; frames are drawn for the game's captures.
GameHarness::Run WithGallery(Extras& extras)
{
    GameHarness::Run run = Plain(extras);
    run.setup = [&extras](ink::Runtime& rt) {
        extras.album.reset();
        extras.album = std::make_unique<ink::PictureAlbum>(
            ink::PictureAlbum::Settings{.folder = extras.folder / "gallery"});
        extras.drawer = std::make_unique<ink::OffscreenTarget>(extras.shape.width, extras.shape.height);
        rt.services().album = extras.album.get();
        rt.SetFrameDrawer([&extras, &rt]() -> std::optional<ink::PixelData> {
            extras.drawer->context().DrawSceneExactly(rt);
            return extras.drawer->Pixels();
        });
    };
    return run;
}

void Colouring(GameHarness& game, int level = 1)
{
    game.OpenClient(level);
    game.Advance(0.6f);
}

void Finished(GameHarness& game, int stars)
{
    game.OpenClient(1);
    ASSERT_TRUE(ColourForStars(game, stars));
    game.Step();
    FinishJob(game);
    game.Advance(4.5f);  // the stars, the comment, the buttons
}

void FreestyleColouring(GameHarness& game)
{
    EnterFreestyle(game);
    OpenCategory(game, 0);
    TapDesign(game, 0);
    game.Advance(0.6f);
}

void SeedFreestyle(ink::PreferenceStore& prefs)
{
    prefs.SetInt("TotalStars", 12);
    prefs.SetInt("FSCat1", 1);
    prefs.SetInt("C1 T0", 1);
    prefs.SetInt("C1 T2", 1);
}

// The gallery with one finished job in it.
void GalleryWithAWork(GameHarness& game, Extras& extras)
{
    Finished(game, 3);
    game.Reload();
    extras.album->FinishWrites();
    game.sm().Gallery->OnOpenGallery();
    extras.album->FinishWrites();
    game.Step(3);
}

const Visit kVisits[] = {
    {"title", Plain, [](GameHarness& g, Extras&) { g.Advance(1); }},
    {"settings", Plain, [](GameHarness& g, Extras&) { g.sm().OpenSettingsMenu(); }},
    {"reset_progress", Plain,
     [](GameHarness& g, Extras&) {
         g.sm().OpenSettingsMenu();
         g.sm().OnResetProgress();
     }},
    {"exit", Plain, [](GameHarness& g, Extras&) { g.BackKey(); }},
    {"rate_prompt", Plain, [](GameHarness& g, Extras&) { g.sm().RateMyApp->SetActive(true); }},
    {"leaderboard_loading", Plain,
     [](GameHarness& g, Extras&) {
         g.sm().IsOffline = false;
         g.sm().TriggerLoadNotification();
         g.Advance(0.5f);
     }},
    {"offline_message", Plain, [](GameHarness& g, Extras&) { g.sm().ShowOfflineMsg(); }},
    {"consent",
     [](Extras& e) {
         GameHarness::Run run = Plain(e);
         run.ads.consent = ink::ads::ConsentMode::Ask;
         return run;
     },
     [](GameHarness& g, Extras&) { g.Advance(1); }},
    {"interstitial_notice", WithBanner,
     [](GameHarness& g, Extras&) {
         g.Advance(2);
         g.BackKey();
         g.Advance(0.4f);
     }},
    {"interstitial", WithBanner,
     [](GameHarness& g, Extras&) {
         g.Advance(2);
         g.BackKey();
         g.Advance(2);
     }},
    {"login",
     [](Extras& e) {
         GameHarness::Run run = Plain(e);
         run.firstStart = true;
         return run;
     },
     [](GameHarness& g, Extras&) { g.Advance(1); }},
    {"achievements", Online, [](GameHarness& g, Extras&) { g.sm().OnShowAchievements(); }},
    {"platform_leaderboard", Online, [](GameHarness& g, Extras&) { g.sm().OnShowLeaderBoard(); }},
    {"client_list", Plain,
     [](GameHarness& g, Extras&) {
         g.OpenClientList();
         g.Advance(1);
     }},
    {"client_list_page_2", Plain,
     [](GameHarness& g, Extras&) {
         g.OpenClientList();
         g.sm().OnRightTap();
         g.Advance(1);
     }},
    {"no_tickets", Seeded([](ink::PreferenceStore& p) {
         p.SetInt("GameHearts", 0);
         p.SetString("LastRefillTime", "-8584343392854775808");
     }),
     [](GameHarness& g, Extras&) {
         g.OpenClientList();
         g.Advance(1);
     }},
    {"ticket_offer",
     [](Extras& e) {
         GameHarness::Run run = WithBanner(e);  // a video ready to offer
         e.store.SetInt("GameHearts", 4);
         run.prefs = &e.store;
         return run;
     },
     [](GameHarness& g, Extras&) {
         g.OpenClientList();
         g.Advance(2);
         g.gm().WatchVideoAdToReplyHeart();
         g.Advance(0.5f);
     }},
    {"rewarded_video",
     [](Extras& e) {
         GameHarness::Run run = WithBanner(e);
         e.store.SetInt("GameHearts", 4);
         run.prefs = &e.store;
         return run;
     },
     [](GameHarness& g, Extras&) {
         g.OpenClientList();
         g.Advance(2);
         g.gm().WatchVideoAdToReplyHeart();
         g.Advance(0.5f);
         g.gm().YesWatchVideo();
         g.Advance(1.5f);
     }},
    {"design_request", Plain,
     [](GameHarness& g, Extras&) {
         g.OpenClientList();
         g.ChooseClient(1);
         g.Advance(0.8f);
     }},
    {"design_selection", WithBanner,
     [](GameHarness& g, Extras&) {
         g.OpenPlacement(1);
         g.Advance(1);
     }},
    {"design_grids_hidden", WithBanner,
     [](GameHarness& g, Extras&) {
         g.OpenPlacement(1);
         g.Advance(1);
         g.sm().CallToggleSelect();
         g.Advance(1);
     }},
    {"not_valid", WithBanner,
     [](GameHarness& g, Extras&) {
         g.OpenPlacement(1);
         g.Advance(1);
         g.sm().IsValidPosition = false;
         g.sm().OnTattooSelection();
         g.Advance(0.5f);
     }},
    {"colour_request", WithBanner,
     [](GameHarness& g, Extras&) {
         g.OpenPlacement(1);
         g.Advance(1);
         g.sm().OnTattooSelection();
         g.Advance(0.8f);
     }},
    {"colouring", WithBanner, [](GameHarness& g, Extras&) { Colouring(g); }},
    {"colouring_ink_machine", WithBanner,
     [](GameHarness& g, Extras&) {
         Colouring(g);
         g.sm().OnInkMachineClick();
         g.Advance(0.5f);
     }},
    {"colouring_zoomed", WithBanner,
     [](GameHarness& g, Extras&) {
         Colouring(g);
         g.sm().ZoomSlider->SetValue(1.5f);
         g.Advance(1);
     }},
    {"palette_away", WithBanner,
     [](GameHarness& g, Extras&) {
         Colouring(g);
         g.TapUI(*g.sm().ColorPallete->Find("PaletteHandle"));
         g.Advance(0.6f);
     }},
    {"pause", WithBanner,
     [](GameHarness& g, Extras&) {
         Colouring(g);
         g.sm().OnPause();
     }},
    {"reference_client", Seeded([](ink::PreferenceStore& p) { p.SetInt("CurrentLevel", 20); }),
     [](GameHarness& g, Extras&) { Colouring(g, 8); }},
    {"preview", WithBanner,
     [](GameHarness& g, Extras&) {
         g.OpenClient(1);
         ASSERT_TRUE(ColourForStars(g, 3));
         g.Step();
         g.sm().OnPreview();
         g.Advance(4);
     }},
    {"end_three_stars", Plain, [](GameHarness& g, Extras&) { Finished(g, 3); }},
    {"end_one_star", Plain, [](GameHarness& g, Extras&) { Finished(g, 1); }},
    {"unlock_screen", Plain,
     [](GameHarness& g, Extras&) {
         Finished(g, 3);
         g.Advance(5);  // the screen slides in, types its title, and shows both designs in turn
     }},
    {"freestyle_categories", Seeded(SeedFreestyle),
     [](GameHarness& g, Extras&) {
         EnterFreestyle(g);
         g.Advance(1);
     }},
    {"freestyle_categories_page_2", Seeded(SeedFreestyle),
     [](GameHarness& g, Extras&) {
         EnterFreestyle(g);
         TurnPage(g, true);
     }},
    {"freestyle_designs", Seeded(SeedFreestyle),
     [](GameHarness& g, Extras&) {
         EnterFreestyle(g);
         OpenCategory(g, 0);
         g.Advance(0.5f);
     }},
    {"freestyle_colouring", Seeded(SeedFreestyle), [](GameHarness& g, Extras&) { FreestyleColouring(g); }},
    {"freestyle_sized_up", Seeded(SeedFreestyle),
     [](GameHarness& g, Extras&) {
         FreestyleColouring(g);
         g.gm().ResizeSlider->SetValue(1);
         g.gm().RotationSlider->SetValue(0.1f);
         g.Advance(0.5f);
     }},
    {"freestyle_pause", Seeded(SeedFreestyle),
     [](GameHarness& g, Extras&) {
         FreestyleColouring(g);
         g.sm().OnFSPause();
     }},
    {"freestyle_start_over", Seeded(SeedFreestyle),
     [](GameHarness& g, Extras&) {
         FreestyleColouring(g);
         g.sm().OnFSPause();
         g.sm().OnReplaySameFSTattoo();
         g.Advance(0.5f);
     }},
    {"freestyle_screenshot_mode", Seeded(SeedFreestyle),
     [](GameHarness& g, Extras&) {
         FreestyleColouring(g);
         g.sm().TriggerScreenShotMode_FS(false);
         g.Step();
     }},
    {"gallery_empty", Plain,
     [](GameHarness& g, Extras&) {
         g.sm().Gallery->OnOpenGallery();
         g.Step(3);
     }},
    {"tutorial_welcome",
     [](Extras& e) {
         GameHarness::Run run = Plain(e);
         run.tutorialCompleted = false;
         return run;
     },
     [](GameHarness& g, Extras&) { g.Advance(0.6f); }},
    {"tutorial_first_colour",
     [](Extras& e) {
         GameHarness::Run run = WithBanner(e);
         run.tutorialCompleted = false;
         return run;
     },
     [](GameHarness& g, Extras&) {
         // The lessons as a first start plays them, to the one that asks for the first colour.
         ScreenManager& sm = g.sm();
         GameManager& gm = g.gm();
         g.Advance(0.7f);
         for (ink::SceneObject* control : {sm.TutorialWelcomeButton.get(), sm.ClientButton.get(),
                                           &gm.ClientTemplates.front()->gameObject()}) {
             g.TapUI(*control);
             g.Advance(0.7f);
         }
         g.TapUI(*sm.OkButton);
         g.Advance(0.7f);
         g.TapUI(gm.CategoryeGridObject->GetChild(4).gameObject());  // the flowers
         g.Advance(0.7f);
         g.TapUI(gm.TattooTemplateGridObject->GetChild(3).gameObject());  // the rose
         g.Advance(0.7f);
         g.TapUI(*sm.DoneButton);
         g.Advance(0.7f);
         g.TapUI(*sm.OkButton);
         g.Advance(0.7f);
         ASSERT_TRUE(sm.SelectFirstColorDialogue->activeInHierarchy());
     }},
    {"gallery", WithGallery, GalleryWithAWork},
    {"gallery_work", WithGallery,
     [](GameHarness& g, Extras& e) {
         GalleryWithAWork(g, e);
         g.sm().Gallery->OnOpenWork(0);
         g.Step(3);
     }},
    {"gallery_delete", WithGallery,
     [](GameHarness& g, Extras& e) {
         GalleryWithAWork(g, e);
         g.sm().Gallery->OnOpenWork(0);
         g.Step(3);
         g.sm().Gallery->OnDeleteWork();
         g.Step(2);
     }},
};

// Fraction of an edge of the frame (a row or a column of pixels) that is pure black.
double BlackShare(const ink::PixelData& px, bool row, int at)
{
    const int n = row ? px.width : px.height;
    int black = 0;
    for (int i = 0; i < n; ++i) {
        const int x = row ? i : at, y = row ? at : i;
        const uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * px.width + x) * 4];
        black += p[0] < 4 && p[1] < 4 && p[2] < 4;
    }
    return double(black) / n;
}

void CheckVisit(const Visit& visit, Shape shape)
{
    Extras extras;
    extras.shape = shape;
    GameHarness::Run run = visit.run(extras);
    run.screen = {float(shape.width), float(shape.height)};
    GameHarness game(Content(), std::move(run));
    visit.open(game, extras);
    if (::testing::Test::HasFatalFailure()) return;
    game.Step(2);

    ink::OffscreenTarget target(shape.width, shape.height);
    target.context().DrawSceneExactly(game.rt());
    const ink::PixelData frame = target.Pixels();
    const std::string where =
        std::string(visit.name) + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const std::filesystem::path dir = std::filesystem::path(INK_TEST_BINARY_DIR) / "shapes";
    std::filesystem::create_directories(dir);
    target.SavePng((dir / (where.substr(0, where.find(' ')) + "-" + std::to_string(shape.width) + "x" +
                           std::to_string(shape.height) + ".png"))
                       .string());

    // The game is drawn to every edge: no bars.
    for (auto [row, at] : {std::pair{true, 0}, std::pair{true, shape.height - 1}, std::pair{false, 0},
                           std::pair{false, shape.width - 1}})
        EXPECT_LT(BlackShare(frame, row, at), 0.5) << where << ": a black bar along an edge";

    ink::LayoutCheck check;
    check.text = &target.context().text();
    check.frame = &frame;
    for (const std::string& finding : ink::CheckLayout(game.rt(), check))
        ADD_FAILURE() << where << ": " << finding;
}

// One case for each screen at each shape, named SHAPE_SCREEN ("1080x2400_title").
class ScreenShapes : public ::testing::TestWithParam<std::tuple<int, int>>
{
};

TEST_P(ScreenShapes, FillsTheScreenAndItsLayoutHolds)
{
    const auto [shape, visit] = GetParam();
    CheckVisit(kVisits[visit], kShapes[shape]);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Combine(::testing::Range(0, int(std::size(kShapes))),
                                            ::testing::Range(0, int(std::size(kVisits)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             const Shape& shape = kShapes[std::get<0>(info.param)];
                             return std::to_string(shape.width) + "x" + std::to_string(shape.height) + "_" +
                                    kVisits[std::get<1>(info.param)].name;
                         });

}  // namespace
