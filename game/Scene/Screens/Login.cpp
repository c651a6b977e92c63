// The login overlay over the title, the rows of the title's leaderboard panel, the profile line
// on the title, the game-services buttons, and the hidden diagnostic panel.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Web/Social/StatsMan.h"

namespace game {

using namespace kit;

namespace {

constexpr ink::Color kSocialBlue{0.23f, 0.35f, 0.6f, 1};
constexpr ink::Color kRow{1, 1, 1, 0.08f};
// The leaderboard panel's dark face as it shows over the backdrop, opaque.
constexpr ink::Color kBoard{0.277f, 0.225f, 0.219f, 1};

// Six rows under the panel's heading, whose row also holds the platform leaderboard's button; the
// loading notice covers the rows' place until they fill.
void BuildLeaderboardRows(ink::Scene& scene, const SceneContent& content, SceneRefs& refs,
                          const ink::Sprite& defaultPicture)
{
    ScreenManager& sm = *refs.sm;
    if (!sm.Leaderboard) throw ink::EmptyReference("the title screen has no leaderboard panel");
    ink::SceneObject& panel = *sm.Leaderboard;
    const ArtPtr star = Icon(content, "star");
    for (int i = 0; i < 6; ++i) {
        ink::Image& row =
            Card(scene, "Rank" + std::to_string(i), panel, {0, 95.0f - 58.0f * i}, {900, 52}, kRow, 14);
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
        // Up to the first row's top, short of the heading row's button.
        Card(scene, "Backing", *notice, {0, -14}, {912, 352}, kBoard, 16).gameObject().SetAsFirstSibling();
        notice->SetActive(false);
    }
    // The platform's leaderboard, from the panel's heading row (over the notice, so it always
    // takes its press).
    ink::Ref<ScreenManager> smRef = &sm;
    IconButton(scene, "LeaderboardButton", panel, {405, 188}, kMinTouch, Icon(content, "podium"),
               [smRef] { smRef->OnShowLeaderBoard(); });
}

// The title's top row: the achievements button, the player's picture, name and total of stars,
// and the settings button beside them.
void BuildProfileLine(ink::Scene& scene, const SceneContent& content, SceneRefs& refs,
                      const ink::Sprite& defaultPicture)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    if (!sm.TitleScreen) throw ink::EmptyReference("there is no title screen");
    ink::SceneObject& title = *sm.TitleScreen;
    ink::Image& line = Anchor(Card(scene, "ProfileLine", title, {0, 860}, {660, 116}, kPaper, 58), kTop);
    ink::Image& picture =
        Panel(scene, "ProfilePicture", line.gameObject(), {-272, 0}, {92, 92}, kWhite, true);
    picture.sprite = defaultPicture;
    picture.preserveAspect = true;
    refs.gm->FBManager->DownloadImage = &picture;
    sm.PlayerName =
        &Label(scene, "PlayerName", line.gameObject(), {-65, 0}, {290, 104}, "GUEST", 40, kInk, true);
    sm.PlayerName->alignment = ink::HAlign::Left;  // a long name takes two lines
    if (ArtPtr star = Icon(content, "star"))
        Picture(scene, "Star", line.gameObject(), {138, 0}, {56, 56}, star);
    sm.TotalStars =
        &Label(scene, "TotalStars", line.gameObject(), {245, 0}, {150, 80}, "0/60", kBodyType, kInk, true);

    // The button's face says whether the game services are signed in (see RefreshGameServicesIcons).
    sm.AchIcon = Icon(content, "games-achievements");
    sm.GPGLoginIcon = Icon(content, "games-sign-in");
    ink::SceneObject& achievements = IconButton(scene, "AchievementsButton", title, {-440, 860}, 130,
                                                sm.GPGLoginIcon, [smRef] { smRef->OnShowAchievements(); });
    Anchor(achievements, kTopLeft);
    sm.GPGICon1 = achievements.FindPath("Icon")->GetComponent<ink::VectorImage>();
}

// The list bar's second row, either side of the tickets: the achievements and the leaderboard.
void BuildListButtons(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    if (!sm.GenericUIScreen) throw ink::EmptyReference("the list screens have no top bar");
    ink::SceneObject& bar = *sm.GenericUIScreen;
    ink::SceneObject& achievements = IconButton(scene, "AchievementsButton", bar, {-425, -148}, 128,
                                                sm.GPGLoginIcon, [smRef] { smRef->OnShowAchievements(); });
    Anchor(achievements, kTopLeft);
    sm.GPGICon2 = achievements.FindPath("Icon")->GetComponent<ink::VectorImage>();
    ink::SceneObject& ranks = IconButton(scene, "LeaderboardButton", bar, {410, -148}, 128,
                                         Icon(content, "podium"), [smRef] { smRef->OnShowLeaderBoard(); });
    Anchor(ranks, kTopRight);
    ranks.SetActive(false);  // shown on entry to the list while signed in
    sm.GoogleLeaderBoard = &ranks;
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
    BuildProfileLine(scene, content, refs, defaultPicture);
    BuildListButtons(scene, content, refs);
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
