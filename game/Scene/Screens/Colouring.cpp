// The colouring controls on the play layer: the palette on the right edge, the done button with
// its cover, the reference button, the pause button, along the bottom the two colouring-mode
// buttons and the zoom slider, and above them the ink machine's turn and fire controls. The play
// layer itself is shown from the client list on; each control is hidden until the colouring starts.
#include <algorithm>

#include "engine/ui/KeyShortcut.h"
#include "engine/ui/PressTrigger.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Mappers/ColorMapper.h"

namespace game {

using namespace kit;

namespace {

// Family buttons in the inner column, their shades in the outer one.
ink::SceneObject& BuildPalette(ink::Scene& scene, const SceneContent& content, SceneRefs& refs,
                               ink::SceneObject& layer)
{
    GameManager& gm = *refs.gm;
    ink::SceneObject& group = Element(scene, "ColorPallete", layer, {0, 0}, {0, 0});
    // Down the right edge of any screen.
    ink::Image& panel = Anchor(Card(scene, "Palette", group, {400, -60}, {270, 1400}, kPanel, 40), kRight);
    ink::SceneObject& palette = panel.gameObject();
    auto& mapper = palette.AddComponent<ColorMapper>();
    mapper.RefGM = &gm;
    gm.CMapper = &mapper;
    const int rows = static_cast<int>(std::max<std::size_t>(content.palette.size(), 1));
    const float step = 1300.0f / 10.0f;
    for (int i = 0; i < rows && i < 10; ++i) {
        const float y = 585.0f - step * i;
        ink::Image& family = Panel(scene, "Family" + std::to_string(i), palette, {-62, y}, {104, 104},
                                   content.palette.at(i).MajorShadeColor, true);
        auto& fh = family.gameObject().AddComponent<MajorShadeHandler>();
        fh.ColorShade = &family;
        fh.CMapper = &mapper;
        fh.RefGM = &gm;
        fh.MyMajorShade = content.palette.at(i).MajorShade;
        ink::Image& ring = Panel(scene, "Selected", family.gameObject(), {0, 0}, {128, 128}, kWhite);
        ring.sprite = RingSprite();
        fh.SelectionIndicator = &ring.gameObject();
        ink::Ref<MajorShadeHandler> fref = &fh;
        // The face shows the family itself; pressing must not tint it.
        ButtonOn(family.gameObject(), [fref] { fref->OnMajorShadeSelect(); }).pressedColor = kWhite;
        mapper.MajorShades.push_back(&fh);
    }
    for (int i = 0; i < 10; ++i) {
        const float y = 585.0f - step * i;
        ink::Image& shade =
            Panel(scene, "Shade" + std::to_string(i), palette, {68, y}, {96, 96}, kWhite, true);
        auto& sh = shade.gameObject().AddComponent<MinorShadeHandler>();
        sh.ColorShade = &shade;
        sh.CMapper = &mapper;
        sh.RefGM = &gm;
        ink::Image& ring = Panel(scene, "Selected", shade.gameObject(), {0, 0}, {124, 124}, kGold);
        ring.sprite = RingSprite();
        sh.SelectionIndicator = &ring.gameObject();
        ink::Ref<MinorShadeHandler> sref = &sh;
        ButtonOn(shade.gameObject(), [sref] { sref->OnMinorColorSelect(); }).pressedColor = kWhite;
        mapper.MinorShades.push_back(&sh);
    }

    // Slide handle: a tab on the panel's left edge, well below the done button above the panel;
    // the panel slides its width to the right.
    ink::Image& handle =
        Anchor(Card(scene, "PaletteHandle", group, {224, 470}, {80, 160}, kPanel, 24), kRight);
    auto& swipe = handle.gameObject().AddComponent<ColorPalleteSwipeHandler>();
    swipe.ColorPallete = &palette;
    // The panel is two columns wide (270) and stands 5 in from the screen's edge: it slides all of
    // that, off the edge. Half of it would leave the family column on screen, still pressable,
    // with the shades gone.
    swipe.SlideDistance = 280;
    ink::Image& back =
        Anchor(Card(scene, "SwipebackIndicator", group, {500, 470}, {80, 160}, kAccent, 24), kRight);
    Label(scene, "Arrow", back.gameObject(), {0, 0}, {60, 140}, "<", 60, kWhite, true);
    swipe.SwipebackIndicator = &back.gameObject();
    back.gameObject().SetActive(false);
    ink::Ref<ColorPalleteSwipeHandler> swipeRef = &swipe;
    ButtonOn(handle.gameObject(), [swipeRef] { swipeRef->ToggleColorPallete(); });
    ButtonOn(back.gameObject(), [swipeRef] { swipeRef->ToggleColorPallete(); });
    Label(scene, "Arrow", handle.gameObject(), {0, 0}, {60, 140}, ">", 60, kWhite, true);
    group.SetActive(false);
    return group;
}

// Held down, it shows the client's reference colouring.
void BuildReferenceButton(ink::Scene& scene, SceneRefs& refs, ink::SceneObject& layer)
{
    GameManager& gm = *refs.gm;
    ink::Image& ref =
        Anchor(Card(scene, "ReferenceButton", layer, {-390, 500}, {260, 130}, kPaper, 40), kTopLeft);
    ink::Image& sunray =
        Panel(scene, "SunrayRotateBehindRB", ref.gameObject(), {0, 0}, {320, 320}, kGold, true);
    sunray.color.a = 0.45f;
    sunray.gameObject().AddComponent<SunrayHandler>();
    sunray.gameObject().SetSiblingIndex(0);
    sunray.gameObject().SetActive(false);
    Label(scene, "Text", ref.gameObject(), {0, 0}, {240, 120}, "REFERENCE", 34, kInk, true);
    PressableRim(scene, ref.gameObject(), 40, 4);
    auto& press = ref.gameObject().AddComponent<ink::PressTrigger>();
    ink::Ref<GameManager> gmRef = &gm;
    press.onPressBegin.AddListener([gmRef] { gmRef->OnPress(); });
    press.onPressEnd.AddListener([gmRef] { gmRef->OnExitPress(); });
    gm.ReferenceButton = &ref.gameObject();
    gm.SunrayRotateBehindRB = &sunray.gameObject();
    ref.gameObject().SetActive(false);
}

// A round mode button: a paper disc (tinted while its mode is on) with the mode's icon.
ink::Image& ModeButton(ink::Scene& scene, const SceneContent& content, ink::SceneObject& parent,
                       const std::string& name, ink::Vec2 pos, const std::string& icon,
                       std::function<void()> onClick)
{
    ink::Image& disc = Panel(scene, name, parent, pos, {kMinTouch, kMinTouch}, kWhite, true);
    if (!icon.empty()) Picture(scene, "Icon", disc.gameObject(), {0, 0}, {96, 96}, Icon(content, icon));
    ButtonOn(disc.gameObject(), std::move(onClick)).pressedColor = {0.85f, 0.85f, 0.85f, 1};
    return disc;
}

// Shown in ink machine mode only, up the left edge above the tool bar (where, in hand-touch mode,
// nothing may cover the design): the button that turns the machine between its two angles, and the
// fire control, which rides with it.
void BuildInkMachineControls(ink::Scene& scene, const SceneContent& content, SceneRefs& refs,
                             ink::SceneObject& layer)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& rotate =
        IconButton(scene, "InkMachineRotationButton", layer, {-455, -535}, 140, Icon(content, "rotate"),
                   [smRef] { smRef->OnInkMachineRotation(); });
    ink::Ref<InkMachineManager> machine = refs.gm->InkManager;
    IconButton(scene, "FireButton", rotate, {0, 175}, 180, Icon(content, "ink-drop"),
               [machine] { machine->OnInkClick(); });
    Anchor(rotate, kBottomLeft);
    rotate.SetActive(false);
    sm.InkMachineRotationButton = &rotate;
}

// Under the body part, above the banner's strip and left of the palette: hand touch, the ink
// machine and the zoom slider. They belong to the palette's group, so they come and go with the
// palette.
void BuildToolBar(ink::Scene& scene, const SceneContent& content, SceneRefs& refs, ink::SceneObject& layer)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& bar = Anchor(Element(scene, "ToolBar", layer, {-150, -705}, {760, 170}), kBottomLeft);
    Card(scene, "Back", bar, {0, 0}, {760, 170}, kPanel, 60);
    sm.HandTouch = &ModeButton(scene, content, bar, "HandTouch", {-300, 0}, "hand",
                               [smRef] { smRef->OnHandTouchClick(); });
    sm.InkMachineTouch = &ModeButton(scene, content, bar, "InkMachineTouch", {-155, 0}, "ink-machine",
                                     [smRef] { smRef->OnInkMachineClick(); });
    BuildInkMachineControls(scene, content, refs, layer);

    // Undo and redo of the colours put on, greyed while there is nothing to take back or put on
    // again; Ctrl+Z and Ctrl+Shift+Z on a keyboard.
    ink::Image& undo =
        ModeButton(scene, content, bar, "UndoButton", {-15, 0}, "", [smRef] { smRef->OnUndo(); });
    Label(scene, "Text", undo.gameObject(), {0, 0}, {120, 60}, "UNDO", kCaptionType * 0.85f, kInk, true);
    ink::Image& redo =
        ModeButton(scene, content, bar, "RedoButton", {120, 0}, "", [smRef] { smRef->OnRedo(); });
    Label(scene, "Text", redo.gameObject(), {0, 0}, {120, 60}, "REDO", kCaptionType * 0.85f, kInk, true);
    for (auto [button, modifiers] :
         {std::pair{&undo, unsigned(ink::kCtrl)}, std::pair{&redo, unsigned(ink::kCtrl | ink::kShift)}}) {
        auto& shortcut = button->gameObject().AddComponent<ink::KeyShortcut>();
        shortcut.key = 'z';
        shortcut.modifiers = modifiers;
        ink::Button* b = button->gameObject().GetComponent<ink::Button>();
        b->disabledColor = {0.55f, 0.52f, 0.52f, 0.6f};
    }
    sm.UndoButton = undo.gameObject().GetComponent<ink::Button>();
    sm.RedoButton = redo.gameObject().GetComponent<ink::Button>();

    // Zoom: a track with a fill and a round handle; 0 shows the whole body part.
    Label(scene, "ZoomIn", bar, {352, 0}, {50, 80}, "+", kHeadingType, kWhite, true);
    ink::SceneObject& zoom = Element(scene, "ZoomSlider", bar, {275, 0}, {110, 128});
    Card(scene, "Track", zoom, {0, 0}, {110, 24}, {1, 1, 1, 0.25f}, 12);
    ink::Image& fill = Card(scene, "Fill", zoom, {0, 0}, {110, 24}, kGold, 12);
    fill.fillAmount = 0;
    ink::SceneObject& handle = Element(scene, "Handle", zoom, {-55, 0}, {64, 64});
    Panel(scene, "Knob", handle, {0, 0}, {64, 64}, kPaper, true);
    auto& slider = zoom.AddComponent<ink::Slider>();
    slider.minValue = 0;
    slider.maxValue = 1.5f;
    slider.fillImage = &fill;
    slider.handle = handle.GetComponent<ink::UIRect>();
    slider.onValueChanged.AddListener([smRef](float) { smRef->ZoomHandler(); });
    // While the handle is held no press colours a part, even where the body part lies under it.
    ink::Ref<GameManager> gmRef = refs.gm;
    slider.onDragBegin.AddListener([gmRef] { gmRef->OnZoomDrag(); });
    slider.onDragEnd.AddListener([gmRef] { gmRef->OnZoomDragEnd(); });
    sm.ZoomSlider = &slider;
}

}  // namespace

void BuildCompleteColorDialogue(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    ink::Ref<ScreenManager> smRef = refs.sm;
    DialogParts d = Dialog(scene, "CompleteColorDialogue", *refs.canvas, {860, 640}, "NOT FINISHED",
                           "Some parts of the design still have no colour. Colour them, then press DONE.");
    TextButton(scene, "OkButton", d.card, {0, -200}, {620, 140}, "OK", Style::Primary,
               [smRef] { smRef->OnCompleteColorDialogueClose(); });
    refs.sm->CompleteColorDialogue = &d.root;
}

void BuildGameplayScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& layer = FullScreen(scene, "GameplayScreen", *refs.canvas);
    refs.gameplay = &layer;

    sm.ColorPallete = &BuildPalette(scene, content, refs, layer);
    BuildToolBar(scene, content, refs, *sm.ColorPallete);

    // How many parts still need a colour; pressed, they pulse (and a zoomed view goes to the
    // nearest). Top left, clear of the client's card and of the body part.
    ink::Image& left = Anchor(
        Card(scene, "PartsLeftButton", *sm.ColorPallete, {-405, 690}, {250, 100}, kPaper, 40), kTopLeft);
    sm.PartsLeftText =
        &Label(scene, "Text", left.gameObject(), {0, 0}, {236, 90}, "", kCaptionType * 0.9f, kInk, true);
    PressableRim(scene, left.gameObject(), 40, 4);
    ButtonOn(left.gameObject(), [smRef] { smRef->OnPartsLeft(); });
    left.gameObject().SetActive(false);
    sm.PartsLeftButton = &left.gameObject();

    // Done, with the cover that greys it until the colouring is complete; pressing the cover says
    // what is missing.
    ink::SceneObject& done = TextButton(scene, "DoneButton2", layer, {400, 710}, {230, kMinTouch}, "DONE",
                                        Style::Primary, [smRef] { smRef->OnPreview(); });
    ink::Image& cover =
        Card(scene, "DoneButtonDisabler", done, {0, 0}, {230, kMinTouch}, {0.55f, 0.5f, 0.5f, 0.85f}, 44);
    ButtonOn(cover.gameObject(), [smRef] { smRef->OnPreview(); });
    gm.DoneButtonDisabler2 = &cover.gameObject();
    Anchor(done, kTopRight);
    done.SetActive(false);
    sm.DoneButton2 = &done;

    BuildReferenceButton(scene, refs, layer);

    sm.PauseButton1 = &Anchor(IconButton(scene, "PauseButton1", layer, {460, 870}, 130,
                                         Icon(content, "pause"), [smRef] { smRef->OnPause(); }),
                              kTopRight);
    sm.PauseButton1->SetActive(false);

    // The two gameplay layers: the body parts in the world, and this one.
    sm.GameplayScreen = {sm.BodyParts, &layer};
    layer.SetActive(false);
}

}  // namespace game
