// The rate prompt: a card over the screen asking for a store rating, with its three answers.
#include "game/RateHandler.h"
#include "game/Scene/Builders.h"
#include "game/Scene/SceneKit.h"
#include "game/Scripts/EngineTypes.h"

namespace game {

using namespace kit;

void BuildRatePrompt(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    RateHandler& rate = *refs.rate;
    ink::Image& overlay = Panel(scene, "RateMyApp", *refs.canvas, {0, 0}, ink::Runtime::kCanvasReference,
                                {0.08f, 0.06f, 0.06f, 0.7f});
    overlay.gameObject().AddComponent<ink::Button>();  // presses outside the card go nowhere
    ink::Image& card = Panel(scene, "Card", overlay.gameObject(), {0, 0}, {860, 900}, kPaper);
    if (content.icons.count("star"))
        for (int i = 0; i < 5; ++i)
            Picture(scene, "Star" + std::to_string(i), card.gameObject(), {-260.0f + 130.0f * i, 330},
                    {100, 100}, content.icons.at("star"));
    Label(scene, "Title", card.gameObject(), {0, 200}, {800, 100}, "ENJOYING THE PARLOUR?", 56, kInk, true);
    Label(scene, "Line", card.gameObject(), {0, 110}, {780, 80}, "A rating helps other artists find us", 38,
          {0.4f, 0.33f, 0.3f, 1});
    ink::Ref<RateHandler> r = &rate;
    struct Answer
    {
        const char* name;
        const char* text;
        ink::Color colour;
        float y;
        void (RateHandler::*action)();
    };
    const Answer answers[] = {
        {"RateButton", "RATE NOW", kAccent, -30, &RateHandler::Rate},
        {"LaterButton", "LATER", {0.45f, 0.38f, 0.35f, 1}, -200, &RateHandler::Later},
        {"NeverButton", "NO, THANKS", {0.62f, 0.56f, 0.53f, 1}, -350, &RateHandler::Never},
    };
    for (const Answer& a : answers) {
        ink::Image& face = Panel(scene, a.name, card.gameObject(), {0, a.y}, {620, 130}, a.colour);
        Label(scene, "Text", face.gameObject(), {0, 0}, {600, 120}, a.text, 46, ink::Color::White(), true);
        ButtonOn(face.gameObject(), [r, action = a.action] { ((*r).*action)(); });
    }
    rate.RateMyApp = &overlay.gameObject();
    overlay.gameObject().SetActive(false);
}

}  // namespace game
