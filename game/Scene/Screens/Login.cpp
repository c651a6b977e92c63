// The login overlay over the title, the rows of the title's leaderboard panel, the save
// notification, the profile line and the game-services buttons of the list bar, and the hidden
// diagnostic panel.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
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
constexpr ink::Color kTrack{1, 1, 1, 0.2f};
constexpr ink::Color kRow{1, 1, 1, 0.08f};
// The leaderboard panel's dark face as it shows over the backdrop, opaque.
constexpr ink::Color kBoard{0.277f, 0.225f, 0.219f, 1};

// Six rows under the panel's heading; the loading notice covers the same place until they fill.
void BuildLeaderboardRows(ink::Scene& scene, const SceneContent& content, SceneRefs& refs,
                          const ink::Sprite& defaultPicture)
{
    ScreenManager& sm = *refs.sm;
    if (!sm.Leaderboard) throw ink::EmptyReference("the title screen has no leaderboard panel");
    ink::SceneObject& panel = *sm.Leaderboard;
    const SvgPtr star = Icon(content, "star");
    for (int i = 0; i < 6; ++i) {
        ink::Image& row =
            Card(scene, "Rank" + std::to_string(i), panel, {0, 105.0f - 58.0f * i}, {900, 52}, kRow, 14);
        auto& rank = row.gameObject().AddComponent<RankHandler>();
        rank.CurrentRank = &Label(scene, "CurrentRank", row.gameObject(), {-405, 0}, {80, 50}, "",
                                  kCaptionType, kGold, true);
        ink::Image& picture = Panel(scene, "ProfileDP", row.gameObject(), {-330, 0}, {44, 44}, kWhite, true);
        picture.sprite = defaultPicture;
        picture.preserveAspect = true;
        rank.ProfileDP = &picture;
        rank.ProfileName =
            &Label(scene, "ProfileName", row.gameObject(), {-50, 0}, {460, 50}, "", kCaptionType, kWhite);
        rank.ProfileName->alignment = ink::HAlign::Left;
        if (star) Picture(scene, "Star", row.gameObject(), {300, 0}, {40, 40}, star);
        rank.StarsText =
            &Label(scene, "StarsText", row.gameObject(), {380, 0}, {110, 50}, "", kCaptionType, kWhite, true);
        row.gameObject().SetActive(false);
        sm.Ranks.push_back(&rank);
    }
    // The notice covers the rows while it shows (its own backing, over them), and appears when
    // the leaderboard is asked for.
    if (ink::SceneObject* notice = sm.LoadNotification.get()) {
        notice->SetAsLastSibling();
        Card(scene, "Backing", *notice, {0, -20}, {912, 352}, kBoard, 16).gameObject().SetAsFirstSibling();
        notice->SetActive(false);
    }
}

void BuildSaveNotification(ink::Scene& scene, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    // Above the colouring screen's top controls, clear of the palette and the design.
    ink::Image& save = Card(scene, "SaveNotification", *refs.canvas, {-120, 560}, {660, 150}, kPanel, 40);
    sm.SaveText =
        &Label(scene, "SaveText", save.gameObject(), {0, 22}, {620, 70}, "", kBodyType, kWhite, true);
    Card(scene, "Track", save.gameObject(), {0, -40}, {560, 22}, kTrack, 11);
    ink::Image& bar = Card(scene, "SaveProgress", save.gameObject(), {0, -40}, {560, 22}, kGold, 11);
    bar.fillAmount = 0;
    sm.SaveProgress = &bar;
    sm.SaveNotification = &save.gameObject();
    save.gameObject().SetActive(false);
}

// The list bar, under the list's heading: the player's picture, name and total of stars, then
// the achievements and leaderboard buttons.
void BuildProfileLine(ink::Scene& scene, const SceneContent& content, SceneRefs& refs,
                      const ink::Sprite& defaultPicture)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    if (!sm.GenericUIScreen) throw ink::EmptyReference("the list screens have no top bar");
    ink::SceneObject& bar = *sm.GenericUIScreen;
    ink::Image& line = Card(scene, "ProfileLine", bar, {-170, -150}, {700, 116}, kPaper, 58);
    ink::Image& picture =
        Panel(scene, "ProfilePicture", line.gameObject(), {-292, 0}, {92, 92}, kWhite, true);
    picture.sprite = defaultPicture;
    picture.preserveAspect = true;
    refs.gm->FBManager->DownloadImage = &picture;
    sm.PlayerName =
        &Label(scene, "PlayerName", line.gameObject(), {-70, 0}, {300, 104}, "GUEST", 40, kInk, true);
    sm.PlayerName->alignment = ink::HAlign::Left;  // a long name takes two lines
    if (SvgPtr star = Icon(content, "star"))
        Picture(scene, "Star", line.gameObject(), {130, 0}, {60, 60}, star);
    sm.TotalStars =
        &Label(scene, "TotalStars", line.gameObject(), {250, 0}, {170, 80}, "0/60", kBodyType, kInk, true);

    ink::SceneObject& achievements =
        IconButton(scene, "AchievementsButton", bar, {300, -150}, 130, Icon(content, "trophy"),
                   [smRef] { smRef->OnShowAchievements(); });
    sm.GPGICon2 = achievements.GetComponent<ink::Image>();
    ink::SceneObject& ranks = IconButton(scene, "LeaderboardButton", bar, {440, -150}, 130,
                                         Icon(content, "podium"), [smRef] { smRef->OnShowLeaderBoard(); });
    ranks.SetActive(false);  // shown on entry to the list while signed in
    sm.GoogleLeaderBoard = &ranks;
}

void BuildTitleButtons(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    if (!sm.TitleScreen) throw ink::EmptyReference("there is no title screen");
    ink::SceneObject& achievements =
        IconButton(scene, "AchievementsButton", *sm.TitleScreen, {-440, 860}, 130, Icon(content, "trophy"),
                   [smRef] { smRef->OnShowAchievements(); });
    sm.GPGICon1 = achievements.GetComponent<ink::Image>();
}

void BuildLoginOverlay(ink::Scene& scene, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    ink::Ref<GameManager> g = &gm;
    ink::Ref<ScreenManager> s = &sm;
    DialogParts d = Dialog(scene, "LoginScreen", *refs.canvas, {880, 820}, "WELCOME, ARTIST",
                           "Sign in to put your stars on the leaderboard.");
    ink::SceneObject& facebook = TextButton(scene, "FacebookButton", d.card, {0, -80}, {660, 150}, "FACEBOOK",
                                            Style::Primary, [g] { g->OnFacebookLogin(); });
    if (auto* face = facebook.GetChild(1).GetComponent<ink::Image>()) face->color = kSocialBlue;
    TextButton(scene, "GuestButton", d.card, {0, -270}, {660, 150}, "PLAY AS GUEST", Style::Primary, [g, s] {
        g->OnGuestLogin();
        s->OnGuestLogin();
    });
    // Hidden until the title shows it to a player without an identity.
    sm.LoginScreen = &d.root;
}

}  // namespace

void BuildLogin(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    const ink::Sprite defaultPicture = DiscSprite();
    refs.gm->DBManager->DefaultImage = defaultPicture;
    BuildLeaderboardRows(scene, content, refs, defaultPicture);
    BuildTitleButtons(scene, content, refs);
    BuildProfileLine(scene, content, refs, defaultPicture);
    BuildSaveNotification(scene, refs);
    BuildLoginOverlay(scene, refs);

    // The diagnostic panel: built, never shown.
    ink::Image& stats = Panel(scene, "StatsMan", *refs.canvas, {0, 0}, {600, 240}, kPanel);
    auto& panel = stats.gameObject().AddComponent<StatsMan>();
    panel.lname = &Label(scene, "lname", stats.gameObject(), {0, 70}, {560, 60}, "", kCaptionType, kWhite);
    panel.lfbid = &Label(scene, "lfbid", stats.gameObject(), {0, 0}, {560, 60}, "", kCaptionType, kWhite);
    panel.llvl = &Label(scene, "llvl", stats.gameObject(), {0, -70}, {560, 60}, "", kCaptionType, kWhite);
    stats.gameObject().SetActive(false);
}

}  // namespace game
