// Saving a colouring: the save button of the colouring screen (Ctrl+S on a keyboard) and the
// notice that tells the player the colouring was saved.
#include "engine/ui/KeyShortcut.h"
#include "game/Scene/Builders.h"
#include "game/Scene/SceneKit.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

void BuildSaving(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<GameManager> gm = refs.gm;

    ink::Image& save = Panel(scene, "SaveButton", *sm.GameplayScreen, {400, 722}, {220, 96}, kPaper);
    Label(scene, "Text", save.gameObject(), {0, 0}, {210, 90}, "SAVE", 44, kInk, true);
    ButtonOn(save.gameObject(), [gm] { gm->OnSave(); });
    auto& shortcut = save.gameObject().AddComponent<ink::KeyShortcut>();
    shortcut.key = 's';
    shortcut.modifiers = ink::kCtrl;
    sm.SaveButton = &save.gameObject();

    ink::Image& notice = Panel(scene, "SaveNotification", *refs.canvas, {-130, 560}, {560, 150}, kPanel);
    ink::SceneObject& noticeObj = notice.gameObject();
    sm.SaveText = &Label(scene, "SaveText", noticeObj, {0, 26}, {520, 70}, "", 44, ink::Color::White(), true);
    Panel(scene, "Track", noticeObj, {0, -38}, {480, 26}, {1, 1, 1, 0.25f});
    ink::Image& bar = Panel(scene, "SaveProgress", noticeObj, {0, -38}, {480, 26}, kGold);
    bar.fillMethod = ink::Image::FillMethod::Horizontal;
    bar.fillOrigin = ink::Image::kOriginLeft;
    sm.SaveProgress = &bar;
    sm.SaveNotification = &noticeObj;
    noticeObj.SetActive(false);
}

}  // namespace game
