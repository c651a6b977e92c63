// The freestyle mode's two dialogues: the pause dialogue of the colouring, and the confirmation
// of starting a design over.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

// Both dialogues space these buttons 170 apart, which leaves a gap of 30 between faces 140 high.
constexpr ink::Vec2 kButtonSize{620, 140};

}  // namespace

// Dialog hands the root back hidden, so nothing appears until the screen manager activates the
// object stored in PauseFSGameDialog. The handlers capture a Ref to the manager by value, because
// the local is gone by the time a button is pressed.
void BuildPauseFSScreen(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    ink::Ref<ScreenManager> sm = refs.sm;
    DialogParts d = Dialog(scene, "PauseFSGameDialog", *refs.canvas, {860, 1000}, "PAUSED",
                           "Press SAVE to keep your colouring before you leave.");
    TextButton(scene, "ResumeButton", d.card, {0, -20}, kButtonSize, "RESUME", Style::Primary,
               [sm] { sm->OnFSResume(); });
    TextButton(scene, "StartOverButton", d.card, {0, -190}, kButtonSize, "START OVER", Style::Secondary,
               [sm] { sm->OnReplaySameFSTattoo(); });
    TextButton(scene, "CategoriesButton", d.card, {0, -360}, kButtonSize, "CATEGORIES", Style::Quiet,
               [sm] { sm->OnFSCategoryClick(); });
    // Stored last, but the buttons reach the manager only when pressed, so the order does not
    // matter here.
    refs.sm->PauseFSGameDialog = &d.root;
}

// The shorter card still fits two buttons: half of 720 is 360, and the lower button ends at -250 -
// 70 = -320, 40 above the card's edge.
void BuildResetFSScreen(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    ink::Ref<ScreenManager> sm = refs.sm;
    DialogParts d = Dialog(scene, "ResetFSDialogue", *refs.canvas, {860, 720}, "START OVER?",
                           "The saved colouring of this design will be cleared.");
    TextButton(scene, "ClearButton", d.card, {0, -80}, kButtonSize, "CLEAR IT", Style::Primary,
               [sm] { sm->OnFSReset(); });
    TextButton(scene, "CancelButton", d.card, {0, -250}, kButtonSize, "CANCEL", Style::Secondary,
               [sm] { sm->OnFSResetCancel(); });
    refs.sm->ResetFSDialogue = &d.root;
}

}  // namespace game
