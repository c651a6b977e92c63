// The title screen: the banner with its glowing outline, the two mode buttons with their pulsing
// glows, the blinking blobs, and the leaderboard panel below.
#include "engine/ui/Outline.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/GalleryManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

// Where the blobs sit: around the edges, clear of the banner, the buttons and the panel.
struct BlobPlace
{
    ink::Vec2 pos;
    float size;
};
constexpr BlobPlace kBlobs[] = {
    {{-430, 880}, 90},  {{-300, 800}, 50}, {{310, 890}, 64},  {{200, 810}, 40},  {{-470, 330}, 70},
    {{460, 300}, 60},   {{-420, 200}, 40}, {{470, 120}, 84},  {{-470, -60}, 96}, {{430, -330}, 56},
    {{-440, -340}, 48}, {{470, -130}, 36}, {{-470, 410}, 34}, {{470, 420}, 46},
};

}  // namespace

void BuildTitleScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& screen = FullScreen(scene, "TitleScreen", *refs.canvas);

    // The blobs blink in the palette's family colours; they start at alpha 0.3.
    ink::SceneObject& blobs = Element(scene, "DiscoBlobs", screen, {0, 0}, {0, 0});
    int n = 0;
    for (const BlobPlace& b : kBlobs) {
        ink::Color c =
            content.palette.empty() ? kAccent : content.palette[n % content.palette.size()].MajorShadeColor;
        c.a = 0.3f;
        ink::Image& blob = Panel(scene, "Blob" + std::to_string(n), blobs, b.pos, {b.size, b.size}, c, true);
        // Around the edges of any screen: each keeps its share of the way out from the middle.
        Anchor(blob, {b.pos.x / 540, b.pos.y / 960});
        sm.DiscoBlobs.push_back(&blob);
        ++n;
    }

    // The banner with the game's name; the outline's colour cycles through `colors`. On a taller
    // screen the name and the gallery rise part of the way towards the top row, so the room is
    // shared out rather than left in one gap.
    constexpr ink::Vec2 kRise{0, 0.5f};
    Anchor(Picture(scene, "Banner", screen, {0, 600}, {1000, 330}, content.title), kRise);
    ink::TextLabel& name = Anchor(
        Label(scene, "GameName", screen, {0, 538}, {760, 120}, "INK PARLOUR", 84, kWhite, true), kRise);
    auto& outline = name.gameObject().AddComponent<ink::Outline>();
    outline.effectDistance = {4, 4};
    outline.effectColor = {0.23f, 0.16f, 0.12f, 1};
    sm.TitleOutline = &outline;
    sm.colors = {
        {0.23f, 0.16f, 0.12f, 1}, {0.76f, 0.25f, 0.16f, 1}, {0.55f, 0.2f, 0.45f, 1}, {0.16f, 0.4f, 0.55f, 1}};
    Anchor(Label(scene, "Tagline", screen, {0, 390}, {900, 70}, "Your tattoo studio", kBodyType, kMuted),
           kRise);

    // Mode buttons, each over its glow.
    ink::Image& clienteleGlow = Panel(scene, "ClienteleModeGlow", screen, {0, 120}, {940, 420}, kGold);
    clienteleGlow.sprite = GlowSprite();
    clienteleGlow.color.a = 0;
    sm.ClienteleModeGlow = &clienteleGlow;
    ink::SceneObject& clientele =
        TextButton(scene, "ClienteleButton", screen, {0, 120}, {700, 180}, "CLIENTELE", Style::Primary,
                   [smRef] { smRef->OnClienteleModeSelect(true); });
    Label(scene, "Caption", screen, {0, -10}, {800, 60}, "Serve the clients on your list", kCaptionType,
          kMuted);
    sm.ClientButton = &clientele;

    ink::Image& freestyleGlow = Panel(scene, "FreestyleModeGlow", screen, {0, -200}, {940, 420}, kGold);
    freestyleGlow.sprite = GlowSprite();
    sm.FreestyleModeGlow = &freestyleGlow;
    ink::SceneObject& freestyle =
        TextButton(scene, "FreestyleButton", screen, {0, -200}, {700, 180}, "FREESTYLE", Style::Quiet,
                   [smRef] { smRef->OnFreeStyle(true); });
    Label(scene, "Caption", screen, {0, -330}, {800, 60}, "Colour the designs you have unlocked",
          kCaptionType, kMuted);
    ink::Image& badge = Card(scene, "FSNewUnlocksIndicator", freestyle, {300, 80}, {130, 70}, kGold, 35);
    Label(scene, "Text", badge.gameObject(), {0, 0}, {120, 60}, "NEW", kCaptionType, kInk, true);
    badge.gameObject().SetActive(false);
    sm.FSNewUnlocksIndicator = &badge.gameObject();

    // The gallery of finished work, between the tagline and the modes (over the glow's edge).
    Anchor(TextButton(scene, "GalleryButton", screen, {0, 292}, {420, 128}, "MY GALLERY", Style::Secondary,
                      [smRef] {
                          if (smRef->Gallery) smRef->Gallery->OnOpenGallery();
                      }),
           kRise * 0.5f);

    // The bobbing pointer over the clientele button, shown once to a new player.
    ink::SceneObject& pointer = Element(scene, "ClientIndicator", screen, {250, 250}, {110, 110});
    Picture(scene, "Marker", pointer, {0, 0}, {110, 110}, Icon(content, "marker"))
        .transform()
        .SetLocalRotation(180);
    pointer.SetActive(false);
    sm.ClientIndicator = &pointer;

    Anchor(IconButton(scene, "SettingsButton", screen, {440, 860}, 130, Icon(content, "settings"),
                      [smRef] { smRef->OpenSettingsMenu(); }),
           kTopRight);
    sm.TitleScreen = &screen;

    // The leaderboard panel: its rows and loading notice are filled by the leaderboard client.
    // Along the bottom of the screen, under the modes.
    ink::Image& board =
        Anchor(Card(scene, "Leaderboard", *refs.canvas, {0, -630}, {960, 500}, kPanel, 44), kBottom);
    Label(scene, "Heading", board.gameObject(), {0, 190}, {880, 80}, "TOP ARTISTS", kHeadingType * 0.8f,
          kGold, true);
    ink::SceneObject& notice = Element(scene, "LoadNotification", board.gameObject(), {0, -40}, {880, 200});
    sm.LoadText = &Label(scene, "LoadText", notice, {0, 40}, {860, 80}, "Loading the leaderboard...",
                         kBodyType, kWhite);
    // The bar and its empty track, which come and go together.
    ink::SceneObject& loadBar = Element(scene, "LoadBar", notice, {0, -50}, {640, 28});
    Card(scene, "Track", loadBar, {0, 0}, {640, 28}, {1, 1, 1, 0.2f}, 14);
    ink::Image& bar = Card(scene, "LoadProgress", loadBar, {0, 0}, {640, 28}, kGold, 14);
    bar.fillAmount = 0;
    sm.LoadProgress = &bar;
    sm.LoadNotification = &notice;
    sm.Leaderboard = &board.gameObject();
}

}  // namespace game
