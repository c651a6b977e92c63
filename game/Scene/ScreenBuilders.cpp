// The interface: client list, design selection, colouring screen with the palette, and notices.
#include <algorithm>

#include "engine/ui/PressTrigger.h"
#include "game/Scene/Builders.h"
#include "game/Scene/SceneKit.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Mappers/ColorMapper.h"

namespace game {

using namespace kit;

namespace {

// Gives a screen one root the size of the canvas, so a single SetActive on it shows or hides
// everything under it. refs.canvas must be set before this runs.
ink::SceneObject& Screen(ink::Scene& scene, SceneRefs& refs, const std::string& name)
{
    return Element(scene, name, *refs.canvas, {0, 0}, ink::Runtime::kCanvasReference);
}

}  // namespace

// Needs gm, sm and canvas in refs to be set. The tiles start without names and are registered with
// the game manager. This screen, unlike the next two, is left active.
void BuildClientList(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ink::SceneObject& screen = Screen(scene, refs, "ClientListScreen");
    Label(scene, "Title", screen, {0, 800}, {1000, 120}, "CLIENTS", 84, kInk, true);
    gm.StarEarned = DiscSprite();
    gm.FadeOutStar = RingSprite();
    for (int t = 0; t < 6; ++t) {
        // Two columns, filled row by row: tile 3 is column 1, row 1, at (250, -80).
        const int col = t % 2, row = t / 2;
        ink::Vec2 pos{col == 0 ? -250.0f : 250.0f, 420.0f - row * 500.0f};
        ink::Image& face = Panel(scene, "ClientTile" + std::to_string(t), screen, pos, {440, 460}, kPaper);
        ink::SceneObject& tileObj = face.gameObject();
        auto& tile = tileObj.AddComponent<ClientInfoManager>();
        tile.MyIndex = t;
        tile.refSM = refs.sm;
        tile.ClientPhoto = &Panel(scene, "Photo", tileObj, {0, 50}, {300, 300}, ink::Color::White(), true);
        tile.ClientPhoto->sprite = DiscSprite();
        // Picture sets the scale from the first client's portrait, so that file's view box decides
        // it for all six tiles. Without portraits the picture starts empty.
        tile.ClientPortrait = &Picture(scene, "Portrait", tileObj, {0, 50}, {280, 280},
                                       content.portraits.empty() ? nullptr : content.portraits[0]);
        tile.ClientName = &Label(scene, "Name", tileObj, {0, -150}, {420, 70}, "", 44, kInk, true);
        for (int j = 0; j < 3; ++j) {
            ink::Image& star = Panel(scene, "Star" + std::to_string(j), tileObj, {-90.0f + 90.0f * j, -205},
                                     {64, 64}, kGold);
            star.sprite = RingSprite();
            tile.Stars.push_back(&star);
        }
        // The cover has the tile's own size, so switching off this one object uncovers the tile
        // and takes the padlock with it.
        ink::Image& lock = Panel(scene, "Lock", tileObj, {0, 0}, {440, 460}, {0.1f, 0.08f, 0.08f, 0.55f});
        // at() throws on a missing key, so count() is asked first; without the icon the dark cover
        // stands alone.
        auto* lockArt = content.icons.count("lock") ? content.icons.at("lock").get() : nullptr;
        if (lockArt)
            Picture(scene, "Padlock", lock.gameObject(), {150, 170}, {100, 100}, content.icons.at("lock"));
        tile.Lock = &lock.gameObject();
        // The callback keeps its own Ref, so each button calls the tile it sits on.
        ink::Ref<ClientInfoManager> tileRef = &tile;
        tile.TileButton = &ButtonOn(tileObj, [tileRef] { tileRef->OnLevelSelect(true); });
        // Added in index order, so a tile's place in the list matches its MyIndex.
        gm.ClientTemplates.push_back(&tile);
    }
    refs.sm->LevelSelectScreen = &screen;
}

// Lays out the category buttons, the design tiles, the done button and the slots for other
// players' work, then hides the screen. Names and design pictures start empty and are reached
// through the handlers.
void BuildDesignSelection(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ink::SceneObject& screen = Screen(scene, refs, "DesignSelectionScreen");
    // Category buttons: two rows of five along the bottom.
    ink::SceneObject& categories = Element(scene, "CategoryGrid", screen, {0, -760}, {1060, 220});
    // Five cells and four gaps take 5 * 200 + 4 * 12 = 1048 of the 1060 width; two rows take 2 *
    // 96 + 14 = 206 of the 220 height. A larger cell or gap needs a larger element.
    auto& categoryGrid = categories.AddComponent<ink::GridLayout>();
    categoryGrid.cellSize = {200, 96};
    categoryGrid.spacing = {12, 14};
    categoryGrid.constraint = ink::GridLayout::Constraint::FixedColumnCount;
    categoryGrid.constraintCount = 5;
    categoryGrid.centerContent = true;
    for (int i = 0; i < kCategoryCount; ++i) {
        // The same pitch as the grid: cell plus gap is 212 across and 110 down. Index 7 is column
        // 2, row 1, at (0, -55).
        ink::Vec2 pos{-424.0f + 212.0f * (i % 5), 55.0f - 110.0f * (i / 5)};
        ink::Image& face = Panel(scene, "Category" + std::to_string(i), categories, pos, {200, 96}, kPaper);
        auto& handler = face.gameObject().AddComponent<CategoryHandler>();
        handler.CategoryName =
            &Label(scene, "Name", face.gameObject(), {0, 0}, {196, 90}, "", 26, kInk, true);
        ink::Ref<CategoryHandler> h = &handler;
        handler.CategoryButton = &ButtonOn(face.gameObject(), [h] { h->SendCategory(); });
    }
    gm.CategoryeGridObject = &categories.transform();

    // The four designs of the shown category, above the categories.
    ink::SceneObject& templates = Element(scene, "TemplateGrid", screen, {0, -520}, {1060, 230});
    auto& grid = templates.AddComponent<ink::GridLayout>();
    grid.cellSize = {240, 220};
    grid.spacing = {20, 0};
    grid.constraint = ink::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.centerContent = true;
    for (int j = 0; j < kDesignsPerCategory; ++j) {
        // The tiles are all created at the same point; spreading them out is left to the grid.
        ink::Image& face =
            Panel(scene, "Template" + std::to_string(j), templates, {0, 0}, {240, 220}, kPaper);
        auto& handler = face.gameObject().AddComponent<TattooTemplateHandler>();
        handler.refGM = &gm;
        // Made without kit::Picture because there is no artwork yet to work out a fit from; only
        // pixelsPerUnit is set.
        ink::SceneObject& picture = scene.CreateObject("Picture", &face.gameObject());
        auto& art = picture.AddComponent<ink::VectorImage>();
        art.pixelsPerUnit = 1;
        handler.TemplateTattoo = &art;
        ink::Ref<TattooTemplateHandler> h = &handler;
        ButtonOn(face.gameObject(), [h] { h->OnTattooSelection(); });
    }
    gm.TattooTemplateGridObject = &templates.transform();
    gm.TattooTemplateGrid = &grid;

    ink::Image& done = Panel(scene, "PlacementDone", screen, {400, 840}, {220, 110}, kAccent);
    Label(scene, "Text", done.gameObject(), {0, 0}, {210, 100}, "DONE", 44, ink::Color::White(), true);
    ink::Ref<ScreenManager> sm = refs.sm;
    ButtonOn(done.gameObject(), [sm] { sm->ConfirmPlacement(); });
    // Other players' colourings of the design: three slots with a picture frame each.
    ink::SceneObject& others = Element(scene, "OtherPlayers", screen, {0, 560}, {1000, 300});
    for (int k = 0; k < 3; ++k) {
        ink::Vec2 pos{-330.0f + 330.0f * k, 0};
        ink::SceneObject& slot = Element(scene, "Slot" + std::to_string(k), others, pos, {300, 300});
        // At 60 canvas units to the world unit, a design 4 units wide covers 240, inside the 330
        // between slots.
        slot.transform().SetLocalScale({60, 60, 1});  // designs are in world units
        gm.OtherPlayersTattoo.push_back(&slot.transform());
        slot.SetActive(false);
        // The frame is a child of the row, not of the slot, so the slot's scale of 60 does not
        // enlarge it. For the same reason it has to be shown and hidden separately.
        ink::Image& frame = Panel(scene, "Frame" + std::to_string(k), others, pos + ink::Vec2{100, 110},
                                  {90, 90}, kPaper, true);
        ink::SceneObject& holder = Element(scene, "Holder", frame.gameObject(), {0, 0}, {80, 80});
        // Slot k and picture k are added in the same pass, so one index serves both lists.
        gm.OtherPlayersDP.push_back(
            &Panel(scene, "Picture", holder, {0, 0}, {80, 80}, ink::Color::White(), true));
        frame.gameObject().SetActive(false);
    }
    refs.sm->CategorySelectScreen = &screen;
    screen.SetActive(false);
}

// Builds the palette, its slide tabs, the done button, the client card, the reference button and
// the end dialogue under one root. The shade handlers are linked both ways: the mapper lists them,
// and each holds the mapper and the game manager. Parts hidden here one by one stay hidden when
// the screen itself is switched on.
void BuildColouringScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    ink::SceneObject& screen = Screen(scene, refs, "ColouringScreen");

    // Palette: a panel on the right edge, family buttons in the inner column, shades outside.
    ink::Image& panel = Panel(scene, "ColorPallete", screen, {400, -40}, {270, 1420}, kPanel);
    ink::SceneObject& palette = panel.gameObject();
    auto& mapper = palette.AddComponent<ColorMapper>();
    mapper.RefGM = &gm;
    gm.CMapper = &mapper;
    const int rows = static_cast<int>(std::max<std::size_t>(content.palette.size(), 1));
    // Ten rows share 1320 of the panel's 1420 height, 132 each. The centres run from 594 to -594,
    // which is 4.5 steps either side of the middle.
    const float step = 1320.0f / 10.0f;
    for (int i = 0; i < rows && i < 10; ++i) {
        const float y = 594.0f - step * i;
        ink::Image& family = Panel(scene, "Family" + std::to_string(i), palette, {-62, y}, {104, 104},
                                   content.palette.at(i).MajorShadeColor, true);
        auto& fh = family.gameObject().AddComponent<MajorShadeHandler>();
        fh.ColorShade = &family;
        fh.CMapper = &mapper;
        fh.RefGM = &gm;
        fh.MyMajorShade = content.palette.at(i).MajorShade;
        // The ring sprite's hole is 0.8 of its radius: at 128 units that is 51.2, close to the
        // face's radius of 52, so the band starts right at the face's edge.
        ink::Image& ring =
            Panel(scene, "Selected", family.gameObject(), {0, 0}, {128, 128}, ink::Color::White());
        ring.sprite = RingSprite();
        fh.SelectionIndicator = &ring.gameObject();
        ink::Ref<MajorShadeHandler> fref = &fh;
        ButtonOn(family.gameObject(), [fref] { fref->OnMajorShadeSelect(); });
        mapper.MajorShades.push_back(&fh);
    }
    // Ten shade buttons are made however many families there are. They start white and are tied to
    // no family here.
    for (int i = 0; i < 10; ++i) {
        const float y = 594.0f - step * i;
        ink::Image& shade =
            Panel(scene, "Shade" + std::to_string(i), palette, {68, y}, {96, 96}, ink::Color::White(), true);
        auto& sh = shade.gameObject().AddComponent<MinorShadeHandler>();
        sh.ColorShade = &shade;
        sh.CMapper = &mapper;
        sh.RefGM = &gm;
        ink::Image& ring = Panel(scene, "Selected", shade.gameObject(), {0, 0}, {124, 124}, kGold);
        ring.sprite = RingSprite();
        sh.SelectionIndicator = &ring.gameObject();
        ink::Ref<MinorShadeHandler> sref = &sh;
        auto& button = ButtonOn(shade.gameObject(), [sref] { sref->OnMinorColorSelect(); });
        // The face shows the shade itself; pressing must not tint it.
        button.pressedColor = ink::Color::White();
        mapper.MinorShades.push_back(&sh);
    }
    // The family faces show their own shade too, so they get the same white. Their buttons were
    // not kept, so each is looked up on its handler's object.
    for (auto& fh : mapper.MajorShades)
        if (auto* b = fh->gameObject().GetComponent<ink::Button>()) b->pressedColor = ink::Color::White();

    // Slide handle: a tab on the panel's left edge; the panel slides its width to the right.
    ink::Image& handle = Panel(scene, "PaletteHandle", screen, {232, 660}, {70, 150}, kPanel);
    auto& swipe = handle.gameObject().AddComponent<ColorPalleteSwipeHandler>();
    swipe.ColorPallete = &palette;
    // Equal to the panel's width, so the two must change together; the slide takes the panel's
    // centre from 400 to 670.
    swipe.SlideDistance = 270;
    ink::Image& back = Panel(scene, "SwipebackIndicator", screen, {505, 660}, {70, 150}, kAccent);
    Label(scene, "Arrow", back.gameObject(), {0, 0}, {60, 140}, "<", 60, ink::Color::White(), true);
    swipe.SwipebackIndicator = &back.gameObject();
    back.gameObject().SetActive(false);
    ink::Ref<ColorPalleteSwipeHandler> swipeRef = &swipe;
    ButtonOn(handle.gameObject(), [swipeRef] { swipeRef->ToggleColorPallete(); });
    ButtonOn(back.gameObject(), [swipeRef] { swipeRef->ToggleColorPallete(); });
    Label(scene, "Arrow", handle.gameObject(), {0, 0}, {60, 140}, ">", 60, ink::Color::White(), true);

    // Done button with the cover that blocks it until the colouring is complete.
    ink::Image& done = Panel(scene, "DoneButton", screen, {400, 840}, {220, 110}, kAccent);
    Label(scene, "Text", done.gameObject(), {0, 0}, {210, 100}, "DONE", 44, ink::Color::White(), true);
    // The empty function adds no listener here; the object is passed on through sm.DoneButton2.
    ButtonOn(done.gameObject(), {});
    // A child of the button and the same size, so hiding the cover uncovers the button, and hiding
    // the button takes the cover along. It starts shown.
    ink::Image& cover =
        Panel(scene, "DoneButtonDisabler", done.gameObject(), {0, 0}, {220, 110}, {0.55f, 0.5f, 0.5f, 0.85f});
    cover.gameObject().AddComponent<ink::Button>();  // takes the press so the done button does not
    gm.DoneButtonDisabler2 = &cover.gameObject();
    sm.DoneButton2 = &done.gameObject();

    // The client's card: portrait, name, trade and the colours they asked for.
    ink::Image& card = Panel(scene, "ClientCard", screen, {-210, 840}, {600, 150}, kPaper);
    Panel(scene, "PhotoBack", card.gameObject(), {-230, 0}, {124, 124}, {0.96f, 0.86f, 0.8f, 1}, true);
    sm.ClientPhotoPostLevelSelect = &Picture(scene, "Photo", card.gameObject(), {-230, 0}, {116, 116},
                                             content.portraits.empty() ? nullptr : content.portraits[0]);
    sm.NameText = &Label(scene, "Name", card.gameObject(), {40, 32}, {380, 56}, "", 40, kInk, true);
    sm.NameText->alignment = ink::HAlign::Left;
    sm.ProfessionText =
        &Label(scene, "Profession", card.gameObject(), {40, -10}, {380, 40}, "", 28, {0.4f, 0.33f, 0.3f, 1});
    sm.ProfessionText->alignment = ink::HAlign::Left;
    ink::SceneObject& bubble = Element(scene, "ChatBubbleHolder", card.gameObject(), {40, -48}, {380, 44});
    // Room for four colours: 44 wide at a pitch of 56, so 12 apart, with centres at -160, -104,
    // -48 and 8.
    for (int i = 0; i < 4; ++i) {
        ink::Image& swatch = Panel(scene, "Swatch" + std::to_string(i), bubble, {-160.0f + 56.0f * i, 0},
                                   {44, 44}, ink::Color::White(), true);
        sm.ChatDialogueColorBoxes.push_back(&swatch);
    }
    sm.ChatBubbleHolder = &bubble;
    bubble.SetActive(false);

    // Reference button: held down, it shows the client's reference colouring.
    ink::Image& ref = Panel(scene, "ReferenceButton", screen, {-400, 680}, {220, 110}, kPaper);
    // Larger than the 220 by 110 button, so it sticks out 40 at each side and 95 above and below.
    ink::Image& sunray =
        Panel(scene, "SunrayRotateBehindRB", ref.gameObject(), {0, 0}, {300, 300}, kGold, true);
    sunray.color.a = 0.45f;
    sunray.gameObject().AddComponent<SunrayHandler>();
    // Keeps it first among the button's children, ahead of the label.
    sunray.gameObject().SetSiblingIndex(0);
    sunray.gameObject().SetActive(false);
    Label(scene, "Text", ref.gameObject(), {0, 0}, {210, 100}, "REFERENCE", 32, kInk, true);
    // Holding needs both the start and the end of the press, which a single click callback cannot
    // give.
    auto& press = ref.gameObject().AddComponent<ink::PressTrigger>();
    ink::Ref<GameManager> gmRef = &gm;
    press.onPressBegin.AddListener([gmRef] { gmRef->OnPress(); });
    press.onPressEnd.AddListener([gmRef] { gmRef->OnExitPress(); });
    gm.ReferenceButton = &ref.gameObject();
    gm.SunrayRotateBehindRB = &sunray.gameObject();
    // Shown as authored; a job without a reference colouring hides it.

    // The end-of-tattoo dialogue's comment line (the dialogue itself comes with the end screens).
    ink::Image& endDialogue = Panel(scene, "EndGameDialogueBox", screen, {0, 200}, {900, 600}, kPaper);
    sm.TattooComments =
        &Label(scene, "TattooComments", endDialogue.gameObject(), {0, 150}, {860, 120}, "", 48, kInk, true);
    endDialogue.gameObject().SetActive(false);

    sm.ColorPallete = &palette;
    sm.GameplayScreen = &screen;
    screen.SetActive(false);
}

// The notices and the version label hang on the canvas itself, not on a screen, so switching
// screens does not hide them. The toast and the loading notice start hidden; the version label
// does not.
void BuildNotices(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ink::SceneObject& toast = Element(scene, "Toast", *refs.canvas, {0, 640}, {900, 130});
    // Sits on the parent of the back panel and the text, so one group covers both.
    toast.AddComponent<ink::GroupAlpha>();
    Panel(scene, "Back", toast, {0, 0}, {900, 130}, kPanel);
    gm.toastLabel = &Label(scene, "Text", toast, {0, 0}, {860, 120}, "", 40, ink::Color::White(), true);
    gm.toastCanvasGroup = toast.GetComponent<ink::GroupAlpha>();
    gm.toastObject = &toast;
    toast.SetActive(false);

    // Spans the whole canvas, so the button on it covers the area of a full screen; the 0.75 alpha
    // leaves what is behind faintly visible.
    ink::Image& loading = Panel(scene, "LoadingNotice", *refs.canvas, {0, 0}, ink::Runtime::kCanvasReference,
                                {0.08f, 0.06f, 0.06f, 0.75f});
    loading.gameObject().AddComponent<ink::Button>();  // blocks presses while shown
    gm.loadingLabel =
        &Label(scene, "Text", loading.gameObject(), {0, 0}, {900, 200}, "", 52, ink::Color::White(), true);
    gm.loadingScreen = &loading.gameObject();
    loading.gameObject().SetActive(false);

    gm.GameVersion =
        &Label(scene, "Version", *refs.canvas, {-440, -930}, {180, 50}, "", 26, {0.3f, 0.25f, 0.25f, 1});
}

}  // namespace game
