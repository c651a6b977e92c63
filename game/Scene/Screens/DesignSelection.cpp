// The design selection: the category and design grids along the bottom, the done button that
// accepts the placement, the pause button, and the frames for other players' colourings.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

// Lays out the design selection screen and hands its parts to the two managers. Category and
// design buttons are created once as fixed sets of blank cells, each with a handler component that
// receives its press. Both grids hang under one group that starts hidden, separate from the pause
// and done buttons, so the group can open later while the screen is already up. The slots for
// other players' designs and their picture frames also start hidden, and the GameManager holds
// both in matching order.
void BuildCategoryGrid(ink::Scene& scene, SceneRefs& refs, ink::SceneObject& grids)
{
    ink::SceneObject& categories = Element(scene, "CategoryGrid", grids, {0, -790}, {1060, 240});
    auto& grid = categories.AddComponent<ink::GridLayout>();
    // Five cells and four gaps take 5 * 200 + 4 * 12 = 1048 of the 1060 width, and two rows take
    // 234 of the 240 height, so the area holds ten categories. A change to the cell size or the
    // column count has to keep within both.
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
        ink::Ref<CategoryHandler> h = &handler;
        handler.CategoryButton = &ButtonOn(face.gameObject(), [h] { h->SendCategory(); });
    }
    refs.gm->CategoryeGridObject = &categories.transform();
}

// Builds the row of design buttons. The GameManager gets the grid's transform and its layout, and
// the ScreenManager gets the object itself.
void BuildTemplateGrid(ink::Scene& scene, SceneRefs& refs, ink::SceneObject& grids)
{
    GameManager& gm = *refs.gm;
    ink::SceneObject& templates = Element(scene, "TemplateGrid", grids, {0, -535}, {1060, 230});
    auto& grid = templates.AddComponent<ink::GridLayout>();
    // Four cells and three gaps take 4 * 240 + 3 * 20 = 1020 of the 1060 width. The vertical
    // spacing is 0, so a fifth design would start a second row touching the first and running past
    // the 230 height.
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
        // The picture is a child of the card, so the card stays as the button's face while the
        // handler changes the art. No art is assigned here.
        ink::SceneObject& picture = scene.CreateObject("Picture", &face.gameObject());
        auto& art = picture.AddComponent<ink::VectorImage>();
        art.pixelsPerUnit = 1;
        handler.TemplateTattoo = &art;
        ink::Ref<TattooTemplateHandler> h = &handler;
        ButtonOn(face.gameObject(), [h] { h->OnTattooSelection(); });
    }
    gm.TattooTemplateGridObject = &templates.transform();
    gm.TattooTemplateGrid = &grid;
    refs.sm->TattooSelectGrid = &templates;
}

// Other players' colourings of the design: three slots with a picture frame each.
void BuildOtherPlayers(ink::Scene& scene, SceneRefs& refs, ink::SceneObject& screen)
{
    GameManager& gm = *refs.gm;
    ink::SceneObject& others = Element(scene, "OtherPlayers", screen, {0, 420}, {1000, 300});
    for (int k = 0; k < 3; ++k) {
        ink::Vec2 pos{-330.0f + 330.0f * k, 0};
        ink::SceneObject& slot = Element(scene, "Slot" + std::to_string(k), others, pos, {300, 300});
        slot.transform().SetLocalScale({60, 60, 1});  // designs are in world units
        gm.OtherPlayersTattoo.push_back(&slot.transform());
        slot.SetActive(false);
        // The frame is a child of the row, not of the slot, because the slot's scale of 60 would
        // blow a 90 wide frame up to 5400. It therefore needs its own position, up and to the
        // right of the slot's centre, and has to be shown and hidden separately.
        ink::Image& frame = Panel(scene, "Frame" + std::to_string(k), others, pos + ink::Vec2{100, 110},
                                  {90, 90}, kPaper, true);
        ink::SceneObject& holder = Element(scene, "Holder", frame.gameObject(), {0, 0}, {80, 80});
        // Pushed once per slot in the same pass as OtherPlayersTattoo, so index k means the same
        // player place in both lists.
        gm.OtherPlayersDP.push_back(&Panel(scene, "Picture", holder, {0, 0}, {80, 80}, kWhite, true));
        frame.gameObject().SetActive(false);
    }
}

}  // namespace

// Builds the whole screen and leaves it inactive. It needs refs.canvas and both managers to be
// set.
void BuildTattooSelectionScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& screen = FullScreen(scene, "TattooSelectionScreen", *refs.canvas);

    BuildOtherPlayers(scene, refs, screen);
    // The grids open once the player has read what the client wants.
    ink::SceneObject& grids = Element(scene, "Grids", screen, {0, 0}, {0, 0});
    // The designs span y = -650 to -420 and the categories -910 to -670, which leaves 20 between
    // the two grids.
    BuildTemplateGrid(scene, refs, grids);
    BuildCategoryGrid(scene, refs, grids);
    grids.SetActive(false);
    sm.Grids = &grids;

    sm.PauseButton = &IconButton(scene, "PauseButton", screen, {460, 870}, 130, Icon(content, "pause"),
                                 [smRef] { smRef->OnPause(); });
    // Same place and size as DoneButton2 on the colouring layer, so DONE stays put between the two
    // stages, but here it confirms the placement instead of calling OnPreview.
    sm.DoneButton = &TextButton(scene, "DoneButton", screen, {400, 710}, {240, 130}, "DONE", Style::Primary,
                                [smRef] { smRef->ConfirmPlacement(); });

    sm.CategorySelectScreen = &screen;
    screen.SetActive(false);
}

}  // namespace game
