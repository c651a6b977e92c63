// What the screenshot mode puts in place of the controls: the game's title over the design.
#include "engine/ui/Outline.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

void BuildScreenShotTitle(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ink::SceneObject& title =
        Anchor(Element(scene, "TitleWhileShare", *refs.canvas, {0, 790}, {760, 250}), kTop);
    Picture(scene, "Banner", title, {0, 20}, {720, 236}, content.title);
    ink::TextLabel& name =
        Label(scene, "GameName", title, {0, -24}, {600, 90}, "INK PARLOUR", 62, kWhite, true);
    auto& outline = name.gameObject().AddComponent<ink::Outline>();
    outline.effectDistance = {3, 3};
    outline.effectColor = {0.23f, 0.16f, 0.12f, 1};
    title.SetActive(false);
    refs.sm->TitleWhileShare = &title;
}

}  // namespace game
