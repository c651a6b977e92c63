// Saving a colouring: the save button on the play layer (Ctrl+S on a keyboard) and the notice
// that tells the player the colouring was saved.
#include "engine/ui/KeyShortcut.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Handlers/NoticePlaceHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

void BuildSaving(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<GameManager> gm = refs.gm;

    // Left of the done button, under the client's card and the small bubble of requested colours
    // (which sits between the card and the pause button). It belongs to the palette's group, so it
    // is shown and hidden with the palette: from the start of the colouring until the preview.
    // Narrow enough to keep clear of the body part's outline on its left.
    ink::SceneObject& save = TextButton(scene, "SaveButton", *sm.ColorPallete, {95, 715}, {160, kMinTouch},
                                        "SAVE", Style::Secondary, [gm] { gm->OnSave(); });
    // With the top edge; not with the card to the left, which on a wider screen would take it over
    // the body part.
    Anchor(save, kTop);
    auto& shortcut = save.AddComponent<ink::KeyShortcut>();
    shortcut.key = 's';
    shortcut.modifiers = ink::kCtrl;
    sm.SaveButton = &save;

    // Over the body part, clear of the palette on the right.
    ink::Image& notice = Card(scene, "SaveNotification", *refs.canvas, {-130, 560}, {560, 150}, kPanel, 40);
    ink::SceneObject& noticeObj = notice.gameObject();
    sm.SaveText = &Label(scene, "SaveText", noticeObj, {0, 26}, {520, 70}, "", kBodyType, kWhite, true);
    Card(scene, "Track", noticeObj, {0, -38}, {480, 26}, {1, 1, 1, 0.25f}, 13);
    ink::Image& bar = Panel(scene, "SaveProgress", noticeObj, {0, -38}, {480, 26}, kGold);
    bar.fillMethod = ink::Image::FillMethod::Horizontal;
    bar.fillOrigin = ink::Image::kOriginLeft;
    sm.SaveProgress = &bar;
    sm.SaveNotification = &noticeObj;
    auto& place = noticeObj.AddComponent<NoticePlaceHandler>();
    place.SM = &sm;
    place.Home = {-130, 560};
    noticeObj.SetActive(false);
}

}  // namespace game
