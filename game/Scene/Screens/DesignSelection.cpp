// The design selection: the category and design grids along the bottom, above the banner's strip
// (they slide out to the left behind the hide/show tab), the done button that accepts the placement with its
// cover while the placement is not valid, the not-valid dialogue, the pause button, and the frames for other
// players' colourings.
#include "engine/ui/Outline.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

void BuildCategoryGrid(ink::Scene& scene, SceneRefs& refs, ink::SceneObject& grids)
{
    ink::SceneObject& categories = Element(scene, "CategoryGrid", grids, {0, -645}, {1060, 240});
    auto& grid = categories.AddComponent<ink::GridLayout>();
    grid.cellSize = {200, 110};
    grid.spacing = {12, 14};
    grid.constraint = ink::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 5;
    grid.centerContent = true;
    for (int i = 0; i < kCategoryCount; ++i) {
        ink::Image& face =
            Card(scene, "Category" + std::to_string(i), categories, {0, 0}, {200, 110}, kPaper, 24);
        auto& handler = face.gameObject().AddComponent<CategoryHandler>();
        handler.CategoryName =
            &Label(scene, "Name", face.gameObject(), {0, 0}, {196, 100}, "", 25, kInk, true);
        PressableRim(scene, face.gameObject(), 24, 4);
        ink::Ref<CategoryHandler> h = &handler;
        handler.CategoryButton = &ButtonOn(face.gameObject(), [h] { h->SendCategory(); });
    }
    refs.gm->CategoryeGridObject = &categories.transform();
}

void BuildTemplateGrid(ink::Scene& scene, SceneRefs& refs, ink::SceneObject& grids)
{
    GameManager& gm = *refs.gm;
    ink::SceneObject& templates = Element(scene, "TemplateGrid", grids, {0, -390}, {1060, 230});
    auto& grid = templates.AddComponent<ink::GridLayout>();
    grid.cellSize = {240, 220};
    grid.spacing = {20, 0};
    grid.constraint = ink::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.centerContent = true;
    for (int j = 0; j < kDesignsPerCategory; ++j) {
        ink::Image& face =
            Card(scene, "Template" + std::to_string(j), templates, {0, 0}, {240, 220}, kPaper, 28);
        auto& handler = face.gameObject().AddComponent<TattooTemplateHandler>();
        handler.refGM = &gm;
        ink::SceneObject& picture = scene.CreateObject("Picture", &face.gameObject());
        auto& art = picture.AddComponent<ink::VectorImage>();
        art.pixelsPerUnit = 1;
        handler.TemplateTattoo = &art;
        PressableRim(scene, face.gameObject(), 28, 4);
        ink::Ref<TattooTemplateHandler> h = &handler;
        ButtonOn(face.gameObject(), [h] { h->OnTattooSelection(); });
    }
    gm.TattooTemplateGridObject = &templates.transform();
    gm.TattooTemplateGrid = &grid;
}

// Other players' colourings of the design: three slots with a picture frame each, in a column by
// the right edge, clear of the body part and under the done button. The colouring hides them.
void BuildOtherPlayers(ink::Scene& scene, SceneRefs& refs, ink::SceneObject& screen)
{
    GameManager& gm = *refs.gm;
    gm.Unknownpic = UnknownPlayerSprite();
    ink::SceneObject& others = Anchor(Element(scene, "OtherPlayers", screen, {390, 215}, {240, 700}), kRight);
    refs.sm->OtherPlayersOnDesign = &others;
    for (int k = 0; k < 3; ++k) {
        ink::Vec2 pos{0, 235.0f - 235.0f * k};
        ink::SceneObject& slot = Element(scene, "Slot" + std::to_string(k), others, pos, {220, 220});
        slot.transform().SetLocalScale({44, 44, 1});  // designs are in world units
        gm.OtherPlayersTattoo.push_back(&slot.transform());
        slot.SetActive(false);
        ink::Image& frame = Panel(scene, "Frame" + std::to_string(k), others, pos + ink::Vec2{95, 80},
                                  {90, 90}, kPaper, true);
        ink::SceneObject& holder = Element(scene, "Holder", frame.gameObject(), {0, 0}, {80, 80});
        gm.OtherPlayersDP.push_back(&Panel(scene, "Picture", holder, {0, 0}, {80, 80}, kWhite, true));
        frame.gameObject().SetActive(false);
    }
}

// The hide/show tab of the grids: an arrow in a disc with its word under it. Its two places are
// just above the open grids and near the bottom edge once they are hidden, its word clear of the
// banner's strip.
void BuildGridToggle(ink::Scene& scene, const SceneContent& content, SceneRefs& refs,
                     ink::SceneObject& screen)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    const ink::Vec2 open{-440, -185}, closed{-440, -680};
    sm.OpenLocation = &Anchor(Element(scene, "OpenLocation", screen, open, {0, 0}), kBottomLeft).transform();
    sm.CloseLocation =
        &Anchor(Element(scene, "CloseLocation", screen, closed, {0, 0}), kBottomLeft).transform();

    ink::SceneObject& toggle =
        Anchor(Element(scene, "ToggleGridButton", screen, open, {150, 150}), kBottomLeft);
    ink::Image& disc = Panel(scene, "Disc", toggle, {0, 0}, {104, 104}, kPanel, true);
    // The arrow points the way the grids go: left to hide them; the tab turns over once hidden.
    Picture(scene, "Arrow", disc.gameObject(), {0, 0}, {70, 70}, Icon(content, "arrow-left"));
    // Readable over the dark band behind the open grids and over the skin once they are hidden.
    ink::TextLabel& word = Label(scene, "HelperText", toggle, {0, -65}, {150, 44}, "HIDE", 30, kWhite, true);
    auto& outline = word.gameObject().AddComponent<ink::Outline>();
    outline.effectColor = kInk;
    outline.effectDistance = {3, 3};
    sm.HelperText = &word;
    ButtonOn(toggle, [smRef] { smRef->CallToggleSelect(); });
    toggle.SetActive(false);
    sm.ToggleGridButton = &toggle;
}

// The done button, with the cover that greys it while the placement is not valid; pressing the
// cover says why.
void BuildDoneButton(ink::Scene& scene, SceneRefs& refs, ink::SceneObject& screen)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    // Narrow enough that its pulse (to 1.2 times its size) stays on the screen and under the bubble.
    ink::SceneObject& done = TextButton(scene, "DoneButton", screen, {400, 710}, {230, kMinTouch}, "DONE",
                                        Style::Primary, [smRef] { smRef->OnTattooSelection(); });
    ink::Image& cover =
        Card(scene, "DoneButtonDisabler", done, {0, 0}, {230, kMinTouch}, {0.55f, 0.5f, 0.5f, 0.85f}, 44);
    ButtonOn(cover.gameObject(), [smRef] { smRef->OnTattooSelection(); });
    cover.gameObject().SetActive(false);
    Anchor(done, kTopRight);
    sm.DoneButton = &done;
    sm.DoneButtonDisabler = &cover.gameObject();
}

void BuildNotValidDialogue(ink::Scene& scene, SceneRefs& refs)
{
    ink::Ref<ScreenManager> smRef = refs.sm;
    DialogParts d = Dialog(scene, "IsNotValidPosition", *refs.canvas, {860, 680}, "NOT ON THE SKIN",
                           "Most of the design has to sit on the skin. Drag it in, or pinch it smaller, "
                           "then press DONE.");
    TextButton(scene, "OkButton", d.card, {0, -220}, {620, 140}, "OK", Style::Primary,
               [smRef] { smRef->CloseValidPositionDialogue(); });
    refs.sm->IsNotValidPosition = &d.root;
}

}  // namespace

void BuildNotValidPosition(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    BuildNotValidDialogue(scene, refs);
}

void BuildTattooSelectionScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& screen = FullScreen(scene, "TattooSelectionScreen", *refs.canvas);

    BuildOtherPlayers(scene, refs, screen);
    // The grids open once the player has read what the client wants. Behind them a dark band
    // keeps the cards readable over the body part.
    ink::SceneObject& grids = Anchor(Element(scene, "Grids", screen, {0, 0}, {0, 0}), kBottom);
    ink::Image& overlay =
        Anchor(Panel(scene, "DarkOverlay", grids, {0, -520}, {1080, 590}, {0.1f, 0.07f, 0.07f, 0.55f}),
               kBottom, {1, 0});
    overlay.gameObject().SetActive(false);
    sm.DarkOverlay = &overlay.gameObject();
    // Both grids slide out together.
    ink::SceneObject& sliding = Element(scene, "TattooSelectGrid", grids, {0, 0}, {0, 0});
    BuildTemplateGrid(scene, refs, sliding);
    BuildCategoryGrid(scene, refs, sliding);
    sm.TattooSelectGrid = &sliding;
    grids.SetActive(false);
    sm.Grids = &grids;
    BuildGridToggle(scene, content, refs, grids);  // it comes with the grids

    sm.PauseButton = &Anchor(IconButton(scene, "PauseButton", screen, {460, 870}, 130, Icon(content, "pause"),
                                        [smRef] { smRef->OnPause(); }),
                             kTopRight);
    BuildDoneButton(scene, refs, screen);

    sm.CategorySelectScreen = &screen;
    screen.SetActive(false);
}

}  // namespace game
