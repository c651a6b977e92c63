// The login overlay, the leaderboard panel with its rows, the leaderboard and save notifications
// with their progress bars, and the profile line.
#include "game/Scene/Builders.h"
#include "game/Scene/SceneKit.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Web/Web Social/StatsMan.h"

namespace game {

using namespace kit;

namespace {

constexpr ink::Color kSocialBlue{0.23f, 0.35f, 0.6f, 1};
constexpr ink::Color kTrack{0.1f, 0.08f, 0.08f, 0.6f};
constexpr ink::Color kDim{0.08f, 0.06f, 0.06f, 0.7f};
constexpr ink::Color kPanelSolid{0.22f, 0.17f, 0.17f, 1};

// A bar that fills from the left: a dark track and the fill on top.
ink::Image& ProgressBar(ink::Scene& scene, ink::SceneObject& parent, ink::Vec2 pos, ink::Vec2 size)
{
    ink::Image& track = Panel(scene, "ProgressTrack", parent, pos, size, kTrack);
    ink::Image& fill = Panel(scene, "Progress", track.gameObject(), {0, 0}, size, kGold);
    fill.fillMethod = ink::Image::FillMethod::Horizontal;
    fill.fillOrigin = ink::Image::kOriginLeft;
    fill.fillAmount = 0;
    return fill;
}

ink::Button& TextButton(ink::Scene& scene, const std::string& name, ink::SceneObject& parent, ink::Vec2 pos,
                        ink::Vec2 size, const std::string& text, ink::Color colour,
                        std::function<void()> onClick)
{
    ink::Image& face = Panel(scene, name, parent, pos, size, colour);
    Label(scene, "Text", face.gameObject(), {0, 0}, size - ink::Vec2{20, 10}, text, 46, ink::Color::White(),
          true);
    return ButtonOn(face.gameObject(), std::move(onClick));
}

void BuildLeaderboard(ink::Scene& scene, SceneRefs& refs, const ink::Sprite& defaultPicture)
{
    ScreenManager& sm = *refs.sm;
    ink::Image& panel = Panel(scene, "Leaderboard", *refs.canvas, {0, 120}, {940, 980}, kPanelSolid);
    Label(scene, "Title", panel.gameObject(), {0, 410}, {900, 100}, "TOP ARTISTS", 60, kGold, true);
    for (int i = 0; i < 6; ++i) {
        ink::Image& row = Panel(scene, "Rank" + std::to_string(i), panel.gameObject(),
                                {0, 270.0f - 134.0f * i}, {880, 118}, kPaper);
        auto& rank = row.gameObject().AddComponent<RankHandler>();
        rank.CurrentRank =
            &Label(scene, "CurrentRank", row.gameObject(), {-375, 0}, {110, 100}, "", 44, kAccent, true);
        ink::Image& picture =
            Panel(scene, "ProfileDP", row.gameObject(), {-265, 0}, {96, 96}, ink::Color::White(), true);
        picture.sprite = defaultPicture;
        picture.preserveAspect = true;
        rank.ProfileDP = &picture;
        rank.ProfileName =
            &Label(scene, "ProfileName", row.gameObject(), {20, 0}, {440, 100}, "", 42, kInk, true);
        rank.ProfileName->alignment = ink::HAlign::Left;
        rank.StarsText =
            &Label(scene, "StarsText", row.gameObject(), {360, 0}, {150, 100}, "", 44, kInk, true);
        row.gameObject().SetActive(false);
        sm.Ranks.push_back(&rank);
    }
    sm.Leaderboard = &panel.gameObject();
    panel.gameObject().SetActive(false);
}

void BuildNotifications(ink::Scene& scene, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Image& load = Panel(scene, "LoadNotification", *refs.canvas, {0, -720}, {920, 150}, kPanel);
    sm.LoadText =
        &Label(scene, "LoadText", load.gameObject(), {0, 18}, {880, 80}, "", 40, ink::Color::White(), true);
    sm.LoadProgress = &ProgressBar(scene, load.gameObject(), {0, -42}, {820, 18});
    sm.LoadNotification = &load.gameObject();
    load.gameObject().SetActive(false);

    ink::Image& save = Panel(scene, "SaveNotification", *refs.canvas, {-140, 560}, {640, 150},
                             kPanel);  // clear of the palette
    sm.SaveText =
        &Label(scene, "SaveText", save.gameObject(), {0, 18}, {600, 80}, "", 44, ink::Color::White(), true);
    sm.SaveProgress = &ProgressBar(scene, save.gameObject(), {0, -42}, {560, 18});
    sm.SaveNotification = &save.gameObject();
    save.gameObject().SetActive(false);
}

void BuildProfileLine(ink::Scene& scene, const SceneContent& content, SceneRefs& refs,
                      const ink::Sprite& defaultPicture)
{
    ScreenManager& sm = *refs.sm;
    // On the client list until the title screen carries it.
    ink::SceneObject& parent = sm.LevelSelectScreen ? *sm.LevelSelectScreen : *refs.canvas;
    ink::SceneObject& line = Element(scene, "ProfileLine", parent, {0, 905}, {1040, 96});
    ink::Image& picture =
        Panel(scene, "ProfilePicture", line, {-470, 0}, {84, 84}, ink::Color::White(), true);
    picture.sprite = defaultPicture;
    picture.preserveAspect = true;
    refs.gm->FBManager->DownloadImage = &picture;
    sm.PlayerName = &Label(scene, "PlayerName", line, {-170, 0}, {500, 80}, "GUEST", 42, kInk, true);
    sm.PlayerName->alignment = ink::HAlign::Left;
    if (content.icons.count("star"))
        Picture(scene, "Star", line, {300, 0}, {64, 64}, content.icons.at("star"));
    sm.TotalStars = &Label(scene, "TotalStars", line, {420, 0}, {170, 80}, "0/60", 42, kInk, true);
}

void BuildLoginOverlay(ink::Scene& scene, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    ink::Image& overlay =
        Panel(scene, "LoginScreen", *refs.canvas, {0, 0}, ink::Runtime::kCanvasReference, kDim);
    overlay.gameObject().AddComponent<ink::Button>();  // the overlay takes every press outside its card
    ink::Image& card = Panel(scene, "Card", overlay.gameObject(), {0, 0}, {860, 760}, kPaper);
    Label(scene, "Title", card.gameObject(), {0, 270}, {800, 110}, "WELCOME, ARTIST", 64, kInk, true);
    Label(scene, "Line", card.gameObject(), {0, 160}, {780, 80}, "Sign in to join the leaderboard", 38,
          {0.4f, 0.33f, 0.3f, 1});
    ink::Ref<GameManager> g = &gm;
    ink::Ref<ScreenManager> s = &sm;
    TextButton(scene, "FacebookButton", card.gameObject(), {0, 10}, {640, 140}, "FACEBOOK", kSocialBlue,
               [g] { g->OnFacebookLogin(); });
    TextButton(scene, "GuestButton", card.gameObject(), {0, -190}, {640, 140}, "PLAY AS GUEST", kAccent,
               [g, s] {
                   g->OnGuestLogin();
                   s->OnGuestLogin();
               });
    sm.LoginScreen = &overlay.gameObject();
    // The title screen shows it until the player has an identity.
    overlay.gameObject().SetActive(false);
}

}  // namespace

void BuildLogin(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    const ink::Sprite defaultPicture = DiscSprite();
    refs.gm->DBManager->DefaultImage = defaultPicture;
    BuildProfileLine(scene, content, refs, defaultPicture);
    BuildLeaderboard(scene, refs, defaultPicture);
    BuildNotifications(scene, refs);
    BuildLoginOverlay(scene, refs);

    // The diagnostic panel: built, never shown.
    ink::Image& stats = Panel(scene, "StatsMan", *refs.canvas, {0, 0}, {600, 240}, kPanel);
    auto& panel = stats.gameObject().AddComponent<StatsMan>();
    panel.lname = &Label(scene, "lname", stats.gameObject(), {0, 70}, {560, 60}, "", 36, ink::Color::White());
    panel.lfbid = &Label(scene, "lfbid", stats.gameObject(), {0, 0}, {560, 60}, "", 36, ink::Color::White());
    panel.llvl = &Label(scene, "llvl", stats.gameObject(), {0, -70}, {560, 60}, "", 36, ink::Color::White());
    stats.gameObject().SetActive(false);
}

}  // namespace game
