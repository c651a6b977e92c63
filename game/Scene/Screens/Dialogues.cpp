// The modal dialogues of the screen controller: pause, settings, exit and the offline message.
// Each is a dimmed cover with a card (kit::Dialog); its buttons call the controller.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"

namespace game {

using namespace kit;

namespace {

// Four builders assemble their dialogues on the shared canvas. They store each root in the screen
// manager, which is how that manager reaches the dialogue later. Presses travel the other way: a
// button's callback holds its own copy of the manager reference and calls one of its methods. The
// canvas, the screen manager and the game manager must therefore be set in the refs before the
// builders that use them run. Only the settings also pass objects to the sound manager: the OFF
// pills that its switches return.
constexpr ink::Vec2 kButtonSize{620, 140};

// A settings row: the switch's name and an ON pill that the OFF pill covers while it is off.
ink::SceneObject& SwitchRow(ink::Scene& scene, ink::SceneObject& card, float y, const std::string& name,
                            std::function<void()> toggle)
{
    // The whole row is the button, so a press on the name toggles as well as one on the pill.
    ink::Image& row = Card(scene, name + "Row", card, {0, y}, {760, 150}, {0.93f, 0.88f, 0.82f, 1}, 40);
    Label(scene, "Name", row.gameObject(), {-150, 0}, {400, 100}, name, kButtonType, kInk, true).alignment =
        ink::HAlign::Left;
    ink::Image& on = Card(scene, "On", row.gameObject(), {230, 0}, {220, 104}, kTeal, 52);
    Label(scene, "Text", on.gameObject(), {0, 0}, {200, 90}, "ON", kButtonType, kWhite, true);
    // Same place and size as the ON pill and made after it, so it hides it completely. Showing or
    // hiding this one object is enough to flip the switch, and the ON pill never changes.
    ink::Image& off = Card(scene, "Off", row.gameObject(), {230, 0}, {220, 104}, {0.55f, 0.5f, 0.48f, 1}, 52);
    Label(scene, "Text", off.gameObject(), {0, 0}, {200, 90}, "OFF", kButtonType, kWhite, true);
    // The row starts as ON. A press only runs the toggle and does not touch the pill, so whoever
    // receives the returned object has to keep it in step with the real state.
    off.gameObject().SetActive(false);
    PressableRim(scene, row.gameObject(), 40, 4);
    ButtonOn(row.gameObject(), std::move(toggle)).pressedColor = {0.85f, 0.85f, 0.85f, 1};
    return off.gameObject();
}

}  // namespace

void BuildPauseScreen(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    // The callbacks run long after this function has returned, so they capture this copy and not
    // the refs parameter.
    ink::Ref<ScreenManager> sm = refs.sm;
    DialogParts d = Dialog(scene, "PauseGameDialog", *refs.canvas, {860, 760}, "PAUSED",
                           "Your client waits while you take a break.");
    TextButton(scene, "ResumeButton", d.card, {0, -100}, kButtonSize, "RESUME", Style::Primary,
               [sm] { sm->OnResume(); });
    TextButton(scene, "ClientListButton", d.card, {0, -270}, kButtonSize, "CLIENT LIST", Style::Secondary,
               [sm] { sm->OnClientListClick(); });
    refs.sm->PauseGameDialog = &d.root;
}

void BuildSettingsScreen(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    ink::Ref<ScreenManager> sm = refs.sm;
    ink::Ref<GameManager> gm = refs.gm;
    DialogParts d = Dialog(scene, "SettingsMenu", *refs.canvas, {860, 900}, "SETTINGS", "");
    // This dialogue holds switches in place of a message, so the message label is switched off.
    d.message.gameObject().SetActive(false);
    // Used only during the build. The callbacks look the sound manager up again at each press, so
    // they do nothing while there is none.
    SoundManager* sound = refs.gm->SoundM.get();
    // Rows are 150 high: Music spans 95 to 245 and Sounds -75 to 75, a gap of 20. Another row
    // would need the buttons below moved and the card made taller.
    ink::SceneObject& musicOff = SwitchRow(scene, d.card, 170, "Music", [gm] {
        if (gm->SoundM) gm->SoundM->BGToggler();
    });
    ink::SceneObject& soundsOff = SwitchRow(scene, d.card, 0, "Sounds", [gm] {
        if (gm->SoundM) gm->SoundM->IngameSoundToggler();
    });
    // Without a sound manager at build time the switches still appear, but nobody is given their
    // OFF pills.
    if (sound) {
        sound->BGMute = &musicOff;
        sound->IngameMute = &soundsOff;
    }
    TextButton(scene, "ResetProgressButton", d.card, {0, -152}, {620, 120}, "RESET PROGRESS", Style::Quiet,
               [sm] { sm->OnResetProgress(); });
    TextButton(scene, "CloseButton", d.card, {0, -300}, kButtonSize, "CLOSE", Style::Primary,
               [sm] { sm->CloseSettingsMenu(); });
    refs.sm->SettingsMenu = &d.root;

    // Over the settings, as a part of them: it deletes everything, so it asks first.
    DialogParts confirm = Dialog(scene, "ResetProgressDialog", d.root, {860, 820}, "START AFRESH?",
                                 "Every colouring, star and ticket is deleted for good.");
    TextButton(scene, "ConfirmButton", confirm.card, {0, -130}, kButtonSize, "DELETE EVERYTHING",
               Style::Primary, [sm] { sm->OnResetProgressConfirm(); });
    TextButton(scene, "CancelButton", confirm.card, {0, -300}, kButtonSize, "KEEP MY PROGRESS",
               Style::Secondary, [sm] { sm->OnResetProgressCancel(); });
    // This root is a child of the settings root, so it shows only while the settings are active
    // too, and hiding the settings hides it.
    refs.sm->ResetProgressDialog = &confirm.root;
}

void BuildExitScreen(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    ink::Ref<ScreenManager> sm = refs.sm;
    DialogParts d = Dialog(scene, "ExitGameDialog", *refs.canvas, {860, 760}, "LEAVING?",
                           "Your work is saved. Close the studio for now?");
    TextButton(scene, "QuitButton", d.card, {0, -100}, kButtonSize, "QUIT", Style::Primary,
               [sm] { sm->OnExitGame(); });
    TextButton(scene, "StayButton", d.card, {0, -270}, kButtonSize, "KEEP PLAYING", Style::Secondary,
               [sm] { sm->OnHideExitGameDialog(); });
    refs.sm->ExitGameDialog = &d.root;
}

void BuildOfflineMsg(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    ink::Ref<ScreenManager> sm = refs.sm;
    DialogParts d = Dialog(scene, "OfflineMsg", *refs.canvas, {860, 640}, "NO CONNECTION",
                           "Connect to the internet for the leaderboard and achievements.");
    TextButton(scene, "OkButton", d.card, {0, -200}, kButtonSize, "OK", Style::Primary,
               [sm] { sm->CloseOfflineMsg(); });
    // Of the four dialogues this one has a single button, so closing it is the only choice it
    // offers.
    refs.sm->OfflineMsg = &d.root;
}

}  // namespace game
