// The hearts ("tickets") on the client list: the heart button with its counter, the refill
// countdown under it, and the dialog that offers a video for one more.
#include "game/Scene/Builders.h"
#include "game/Scene/SceneKit.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

void BuildHearts(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ink::Ref<GameManager> gmRef = &gm;
    ink::SceneObject& list = *refs.sm->LevelSelectScreen;
    const auto ticket = content.icons.count("ticket") ? content.icons.at("ticket") : nullptr;

    // The counter is the heart button: pressing it offers a video for a ticket.
    ink::Image& button = Panel(scene, "HeartButton", list, {382, 886}, {290, 100}, kPaper);
    Picture(scene, "Ticket", button.gameObject(), {-88, 0}, {104, 104}, ticket);
    gm.EconomyHeartLabel =
        &Label(scene, "EconomyHeartLabel", button.gameObject(), {42, 0}, {190, 92}, "5/5", 50, kInk, true);
    ButtonOn(button.gameObject(), [gmRef] { gmRef->WatchVideoAdToReplyHeart(); });

    ink::Image& timer = Panel(scene, "RefillTimer", list, {382, 808}, {290, 56}, kPanel);
    Label(scene, "Caption", timer.gameObject(), {-62, 0}, {160, 50}, "next ticket", 26, ink::Color::White());
    gm.RefillInLabel =
        &Label(scene, "RefillInLabel", timer.gameObject(), {82, 0}, {116, 50}, "", 32, kGold, true);
    gm.RefillTimerObject = &timer.gameObject();
    timer.gameObject().SetActive(false);

    // The dialog: a dimmed screen that takes every press, and a card with two answers.
    ink::Image& dialog = Panel(scene, "WatchVideoDialog", *refs.canvas, {0, 0},
                               ink::Runtime::kCanvasReference, {0.08f, 0.06f, 0.06f, 0.7f});
    dialog.gameObject().AddComponent<ink::Button>();
    ink::Image& card = Panel(scene, "Card", dialog.gameObject(), {0, 60}, {860, 640}, kPaper);
    ink::SceneObject& cardObj = card.gameObject();
    Label(scene, "Title", cardObj, {0, 230}, {800, 100}, "ONE MORE TICKET", 60, kInk, true);
    Picture(scene, "Ticket", cardObj, {0, 90}, {170, 170}, ticket);
    Label(scene, "Text", cardObj, {0, -60}, {760, 140}, "Watch a short video to get a ticket now?", 42, kInk);
    ink::Image& yes = Panel(scene, "YesButton", cardObj, {170, -220}, {330, 120}, kAccent);
    Label(scene, "Text", yes.gameObject(), {0, 0}, {310, 110}, "WATCH", 46, ink::Color::White(), true);
    ButtonOn(yes.gameObject(), [gmRef] { gmRef->YesWatchVideo(); });
    ink::Image& no = Panel(scene, "CloseButton", cardObj, {-170, -220}, {330, 120}, {0.86f, 0.8f, 0.74f, 1});
    Label(scene, "Text", no.gameObject(), {0, 0}, {310, 110}, "NOT NOW", 46, kInk, true);
    ButtonOn(no.gameObject(), [gmRef] { gmRef->CloseWatchVideo(); });
    gm.confirmDialog = &dialog.gameObject();
    dialog.gameObject().SetActive(false);
}

}  // namespace game
