// The hearts ("tickets") in the top bar of the list screens: the heart button with its counter,
// the refill countdown beside it, and the dialog that offers a video for one more ticket.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

void BuildHearts(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ink::Ref<GameManager> gmRef = &gm;
    ink::SceneObject& bar = *refs.sm->GenericUIScreen;  // at y = 860: the row under it is y = -148
    const ArtPtr ticket = Icon(content, "ticket");

    // The counter is the heart button: pressing it offers a video for a ticket.
    ink::Image& button = Card(scene, "HeartButton", bar, {-130, -148}, {340, kMinTouch}, kPaper, 44);
    Picture(scene, "Ticket", button.gameObject(), {-100, 0}, {112, 112}, ticket);
    gm.EconomyHeartLabel = &Label(scene, "EconomyHeartLabel", button.gameObject(), {45, 0}, {210, 110}, "5/5",
                                  kButtonType, kInk, true);
    PressableRim(scene, button.gameObject(), 44, 4);
    ButtonOn(button.gameObject(), [gmRef] { gmRef->WatchVideoAdToReplyHeart(); });

    ink::Image& timer = Card(scene, "RefillTimer", bar, {165, -148}, {230, 112}, kPanel, 36);
    Label(scene, "Caption", timer.gameObject(), {0, 26}, {210, 40}, "next ticket in", 26, kWhite);
    gm.RefillInLabel =
        &Label(scene, "RefillInLabel", timer.gameObject(), {0, -16}, {210, 60}, "", 44, kGold, true);
    gm.RefillTimerObject = &timer.gameObject();
    timer.gameObject().SetActive(false);

    DialogParts dialog = Dialog(scene, "WatchVideoDialog", *refs.canvas, {860, 620}, "ONE MORE TICKET",
                                "Watch a short video to get a ticket now?");
    dialog.message.transform().SetLocalPosition({0, -20, 0});
    Picture(scene, "Ticket", dialog.card, {0, 120}, {140, 140}, ticket);
    dialog.heading.transform().SetLocalPosition({0, 230, 0});
    TextButton(scene, "YesButton", dialog.card, {185, -205}, {330, 130}, "WATCH", Style::Primary,
               [gmRef] { gmRef->YesWatchVideo(); });
    TextButton(scene, "CloseButton", dialog.card, {-185, -205}, {330, 130}, "NOT NOW", Style::Quiet,
               [gmRef] { gmRef->CloseWatchVideo(); });
    gm.confirmDialog = &dialog.root;
}

}  // namespace game
