// The rate prompt: a card over the screen asking for a store rating, with its three answers.
#include "game/RateHandler.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

// Builds the card through Dialog, then moves its heading and message to make room for a row of
// stars. Each of the three buttons calls one RateHandler method, and both the handler and the
// ScreenManager receive the dialogue's root. refs.rate and refs.sm must be set beforehand, as both
// are dereferenced unchecked.
void BuildRatePrompt(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    RateHandler& rate = *refs.rate;
    DialogParts d = Dialog(scene, "RateMyApp", *refs.canvas, {880, 1000}, "LIKE THE STUDIO?",
                           "A rating in the store helps other artists find the studio.");
    // The stars sit between the heading and the message.
    d.heading.transform().SetLocalPosition({0, 390, 0});
    d.message.transform().SetLocalPosition({0, 110, 0});
    // Without the icon the row is simply left out. The centres run from -240 to 240 in steps of
    // 120, so stars 100 wide stand 20 apart, centred on the card.
    if (ArtPtr star = Icon(content, "star"))
        for (int i = 0; i < 5; ++i)
            Picture(scene, "Star" + std::to_string(i), d.card, {-240.0f + 120.0f * i, 270}, {100, 100}, star);
    ink::Ref<RateHandler> r = &rate;
    struct Answer
    {
        const char* name;
        const char* text;
        Style style;
        float y;
        void (RateHandler::*action)();
    };
    const Answer answers[] = {
        {"RateButton", "RATE NOW", Style::Primary, -90, &RateHandler::Rate},
        {"LaterButton", "LATER", Style::Secondary, -250, &RateHandler::Later},
        {"NeverButton", "NO, THANKS", Style::Quiet, -400, &RateHandler::Never},
    };
    // The press comes after this function has returned and the answers array is gone, so the
    // lambda copies the method pointer instead of holding a reference to the entry.
    for (const Answer& a : answers)
        TextButton(scene, a.name, d.card, {0, a.y}, {620, 130}, a.text, a.style,
                   [r, action = a.action] { ((*r).*action)(); });
    rate.RateMyApp = &d.root;
    refs.sm->RateMyApp = &d.root;
}

}  // namespace game
