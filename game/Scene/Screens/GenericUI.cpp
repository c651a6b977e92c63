// The top bar of the list screens: the settings button (the hearts join it, Hearts.cpp). Shown
// while a list is open; hidden on the title and while a design is made.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

void BuildGenericUIScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& bar =
        Anchor(Element(scene, "GenericUIScreen", *refs.canvas, {0, 860}, {1080, 200}), kTop, {1, 0});
    Anchor(IconButton(scene, "SettingsButton", bar, {440, 0}, 130, Icon(content, "settings"),
                      [smRef] { smRef->OpenSettingsMenu(); }),
           kTopRight);
    bar.SetActive(false);
    sm.GenericUIScreen = &bar;
}

}  // namespace game
