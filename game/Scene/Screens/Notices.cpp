// Above every screen: the toast, the loading notice, the build's version, the screen transitions
// (three black panels that fill in turn, and the panel of the wipe to the title) and the cover that
// keeps presses off the screens while a transition runs.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Handlers/NoticePlaceHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

void BuildNotices(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;

    // Tall enough for three lines with room around them (the store notices run that long).
    ink::SceneObject& toast = Element(scene, "Toast", *refs.canvas, {0, 560}, {920, 200});
    // A passing notice: presses go through it to what is under it.
    toast.AddComponent<ink::GroupAlpha>().blocksRaycasts = false;
    Card(scene, "Back", toast, {0, 0}, {920, 200}, kPanel, 50);
    gm.toastLabel = &Label(scene, "Text", toast, {0, 0}, {860, 170}, "", 40, kWhite, true);
    gm.toastCanvasGroup = toast.GetComponent<ink::GroupAlpha>();
    gm.toastObject = &toast;
    // Never over what a dialogue says: above or below its card while one is open.
    auto& toastPlace = toast.AddComponent<NoticePlaceHandler>();
    toastPlace.SM = refs.sm;
    toastPlace.Home = {0, 560};
    toast.SetActive(false);

    ink::Image& loading =
        Panel(scene, "LoadingNotice", *refs.canvas, {0, 0}, ink::Runtime::kCanvasReference, kDim);
    ink::SpanScreen(loading.gameObject());
    loading.gameObject().AddComponent<ink::InputBlocker>();
    // Its words on a card of their own: the dimmed screen's own words show through the dim.
    Card(scene, "Backing", loading.gameObject(), {0, 0}, {720, 200}, kPanel, 48);
    gm.loadingLabel =
        &Label(scene, "Text", loading.gameObject(), {0, 0}, {660, 180}, "", kHeadingType, kWhite, true);
    gm.loadingScreen = &loading.gameObject();
    loading.gameObject().SetActive(false);

    gm.GameVersion =
        &Anchor(Label(scene, "Version", *refs.canvas, {-440, -935}, {180, 44}, "", 26, kMuted), kBottomLeft);

    // Three bands, top to bottom, each filling downwards (each a third of any screen); then the
    // full-screen wipe panel.
    const float band = ink::Runtime::kCanvasReference.y / 3;
    for (int i = 0; i < 3; ++i) {
        ink::Image& panel =
            Panel(scene, "ScreenTransistion" + std::to_string(i), *refs.canvas, {0, band - band * i},
                  {ink::Runtime::kCanvasReference.x, band + 2}, ink::Color::Black());
        Anchor(panel, {0, (2 - 2 * i) / 3.0f}, {1, 1 / 3.0f});
        panel.fillMethod = ink::Image::FillMethod::Vertical;
        panel.fillOrigin = ink::Image::kOriginTop;
        panel.fillAmount = 0;
        panel.retained = false;
        sm.ScreenTransistions.push_back(&panel);
    }
    ink::Image& wipe = Panel(scene, "ScreenTransistion3", *refs.canvas, {0, 0},
                             ink::Runtime::kCanvasReference, ink::Color::Black());
    ink::SpanScreen(wipe.gameObject());
    wipe.fillAmount = 0;
    wipe.retained = false;
    sm.ScreenTransistions.push_back(&wipe);

    // Over everything of the game's, up only while a transition runs: the panels draw but take no
    // presses, so without it a press would land on whatever screen they hide.
    ink::SceneObject& cover =
        Element(scene, "TransitionCover", *refs.canvas, {0, 0}, ink::Runtime::kCanvasReference);
    ink::SpanScreen(cover);
    cover.AddComponent<ink::InputBlocker>();
    cover.SetActive(false);
    sm.TransitionCover = &cover;
}

}  // namespace game
