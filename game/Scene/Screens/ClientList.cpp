// The client list: six client tiles per page, the page arrows and the page dots.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

constexpr ink::Vec2 kTileSize{440, 440};

// Fills one tile and leaves pointers to its parts in the tile's ClientInfoManager. refs.gm and
// refs.sm must be set before the call, as gm is dereferenced at once.
void BuildClientTile(ink::Scene& scene, const SceneContent& content, SceneRefs& refs, ink::SceneObject& list,
                     int t)
{
    GameManager& gm = *refs.gm;
    // Tiles run left to right, then down. Tile 3 is column 1, row 1, so pos is {236, -80}; the
    // list's own 9 brings its centre to x = 245.
    const int col = t % 2, row = t / 2;
    // The list rests at x = 9 (where the page slide brings it back); the tiles are centred on the canvas.
    const ink::Vec2 pos{(col == 0 ? -245.0f : 245.0f) - 9.0f, 390.0f - row * 470.0f};
    ink::Image& face = Card(scene, "ClientTile" + std::to_string(t), list, pos, kTileSize, kPaper, 36);
    ink::SceneObject& tileObj = face.gameObject();
    auto& tile = tileObj.AddComponent<ClientInfoManager>();
    tile.MyIndex = t;
    tile.refSM = refs.sm;
    tile.ClientPhoto = &Panel(scene, "Photo", tileObj, {0, 50}, {290, 290}, kWhite, true);
    tile.ClientPhoto->sprite = DiscSprite();
    // An empty portrait list must not be indexed, so the picture then starts with a null sprite;
    // otherwise each tile starts with portrait 0, whatever t is.
    tile.ClientPortrait = &Picture(scene, "Portrait", tileObj, {0, 50}, {270, 270},
                                   content.portraits.empty() ? nullptr : content.portraits[0]);
    tile.ClientName = &Label(scene, "Name", tileObj, {0, -140}, {420, 64}, "", 42, kInk, true);
    // The stars stand at x = -80, 0 and 80, so Stars[0] is the leftmost.
    for (int j = 0; j < 3; ++j) {
        ink::Image& star =
            Panel(scene, "Star" + std::to_string(j), tileObj, {-80.0f + 80.0f * j, -192}, {56, 56}, kGold);
        star.sprite = RingSprite();
        tile.Stars.push_back(&star);
    }
    ink::Image& lock = Card(scene, "Lock", tileObj, {0, 0}, kTileSize, {0.1f, 0.08f, 0.08f, 0.55f}, 36);
    // The padlock is a child of the lock card, so the one pointer in tile.Lock covers both.
    Picture(scene, "Padlock", lock.gameObject(), {150, 160}, {96, 96}, Icon(content, "lock"));
    tile.Lock = &lock.gameObject();
    PressableRim(scene, tileObj, 36, 4);
    // The click handler outlives this call, so it captures a Ref by value, not the local
    // reference.
    ink::Ref<ClientInfoManager> tileRef = &tile;
    tile.TileButton = &ButtonOn(tileObj, [tileRef] { tileRef->OnLevelSelect(true); });
    gm.ClientTemplates.push_back(&tile);
}

}  // namespace

// Run this once per pair of managers: it appends to ClientTemplates and ClientPageNotification, so
// a second run would add six more tiles and four more dots after the first ones.
void BuildClienteleScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& screen = FullScreen(scene, "ClienteleScreen", *refs.canvas);

    Anchor(IconButton(scene, "BackButton", screen, {-440, 860}, 130, Icon(content, "back"),
                      [smRef] { smRef->OnBackToTitleScreen(); }),
           kTopLeft);
    Anchor(Label(scene, "Heading", screen, {0, 860}, {600, 110}, "CLIENTS", kTitleType * 0.9f, kInk, true),
           kTop);

    gm.StarEarned = DiscSprite();
    gm.FadeOutStar = RingSprite();
    ink::SceneObject& list = Element(scene, "ClientListObject", screen, {9, 0}, {1080, 1500});
    // Ascending order matters: each call appends its tile, which keeps ClientTemplates in MyIndex
    // order.
    for (int t = 0; t < 6; ++t) BuildClientTile(scene, content, refs, list, t);
    sm.ClientListObject = &list;

    // Page controls along the bottom: arrows either side of the dots.
    sm.LeftTap = &Anchor(IconButton(scene, "LeftTap", screen, {-330, -850}, 140, Icon(content, "arrow-left"),
                                    [smRef] { smRef->OnLeftTap(); }),
                         kBottom);
    sm.RightTap = &Anchor(IconButton(scene, "RightTap", screen, {330, -850}, 140,
                                     Icon(content, "arrow-right"), [smRef] { smRef->OnRightTap(); }),
                          kBottom);
    ink::Image& dots = Anchor(Card(scene, "PageDots", screen, {0, -850}, {300, 84}, kPanel, 42), kBottom);
    // The dots stand at x = -96, -32, 32 and 96, centred on the card. The first starts coloured
    // and enlarged, to 42 across from 30.
    for (int d = 0; d < 4; ++d) {
        ink::Image& dot = Panel(scene, "Dot" + std::to_string(d), dots.gameObject(), {-96.0f + 64.0f * d, 0},
                                {30, 30}, d == 0 ? kPageDot : kWhite, true);
        if (d == 0) dot.transform().SetLocalScale({1.4f, 1.4f, 1});
        sm.ClientPageNotification.push_back(&dot);
    }
    sm.LevelSelectScreen = &screen;
    // The screen starts hidden; sm.LevelSelectScreen keeps the pointer needed to show it.
    screen.SetActive(false);
}

}  // namespace game
