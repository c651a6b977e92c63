// The tutorial's screen, above every play screen: the dark overlay, the input gate, the layer that
// lifted controls go on, the lesson dialogues, the closing panel, and the markers, each of which is
// the guiding hand (growing rings where it points, and a hand pointing there). The lessons bind to
// the controls they follow here, next to each control's own handler, which runs first.
#include <algorithm>
#include <cmath>

#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Mappers/TutorialHandMapper.h"

namespace game {

using namespace kit;

namespace {

constexpr ink::Color kRingShadow{0.23f, 0.16f, 0.12f, 0.75f};
constexpr float kHandBox = 150;

// A coaching card: a heading and a message; it takes no presses, so it never stands between the
// player and the control of the lesson.
ink::SceneObject& CoachCard(ink::Scene& scene, const std::string& name, ink::SceneObject& parent,
                            ink::Vec2 pos, ink::Vec2 size, const std::string& heading,
                            const std::string& message)
{
    ink::Image& card = Card(scene, name, parent, pos, size, kPaper, 44);
    ink::SceneObject& obj = card.gameObject();
    Card(scene, "Band", obj, {-size.x * 0.5f + 14, 0}, {28, size.y - 40}, kAccent, 14);
    const float top = size.y * 0.5f;
    Label(scene, "Heading", obj, {10, top - 62}, {size.x - 90, 76}, heading, kButtonType, kInk, true);
    // The message fills the card under the heading (above the button of a card that has one).
    const float messageHeight = std::min(size.y - 150, 190.0f);
    ink::TextLabel& body = Label(scene, "Message", obj, {10, top - 120 - messageHeight * 0.5f},
                                 {size.x - 90, messageHeight}, message, kCaptionType + 2, kMuted);
    body.lineSpacing = 1.15f;
    obj.SetActive(false);
    return obj;
}

// One ring of the hand: a white ring with a dark rim just outside it, so it shows on light and
// dark faces alike. The rim rides on the ring and grows with it.
ink::SceneObject& HandCircle(ink::Scene& scene, const std::string& name, ink::SceneObject& parent, float size,
                             bool disc)
{
    ink::Image& circle = Panel(scene, name, parent, {0, 0}, {size, size}, kWhite);
    circle.sprite = disc ? DiscSprite() : RingSprite();
    ink::Image& rim = Panel(scene, "Rim", circle.gameObject(), {0, 0}, {size + 12, size + 12}, kRingShadow);
    rim.sprite = RingSprite();
    rim.gameObject().SetSiblingIndex(0);
    return circle.gameObject();
}

// A marker: at its origin, the point it shows; the rings grow there and the hand points at it from
// above (or, for the markers that bob sideways, from the right).
ink::SceneObject& Marker(ink::Scene& scene, const SceneContent& content, ink::SceneObject& parent,
                         const std::string& name, bool fromTheRight)
{
    ink::SceneObject& marker = Element(scene, name, parent, {0, 0}, {0, 0});
    ink::SceneObject& rings = Element(scene, "Hand", marker, {0, 0}, {0, 0});
    auto& hand = rings.AddComponent<TutorialHandMapper>();
    hand.InitialCircle = &HandCircle(scene, "InitialCircle", rings, 44, true);
    hand.OuterRing1Circle = &HandCircle(scene, "OuterRing1Circle", rings, 84, false);
    hand.OuterRing2Circle = &HandCircle(scene, "OuterRing2Circle", rings, 124, false);
    hand.OuterRing3Circle = &HandCircle(scene, "OuterRing3Circle", rings, 164, false);

    // The drawn hand points up with its fingertip at (-18, 40) from its middle (128-unit art); it
    // is turned to point down or left, its fingertip a little short of the point.
    const float scale = kHandBox / 128.0f;
    const float degrees = fromTheRight ? 90.0f : 180.0f;
    const float rad = degrees * 3.14159265f / 180.0f;
    const ink::Vec2 tip{-18 * scale, 40 * scale + 14};
    const ink::Vec2 turned{tip.x * std::cos(rad) - tip.y * std::sin(rad),
                           tip.x * std::sin(rad) + tip.y * std::cos(rad)};
    ink::VectorImage& pointer =
        Picture(scene, "Pointer", marker, turned * -1.0f, {kHandBox, kHandBox}, Icon(content, "hand"));
    pointer.transform().SetLocalRotation(degrees);
    marker.SetActive(false);
    return marker;
}

void AddListener(ink::SceneObject* control, std::function<void()> f)
{
    if (!control) return;
    if (auto* button = control->GetComponent<ink::Button>()) button->onClick.AddListener(std::move(f));
}

}  // namespace

void BuildTutorialScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    GameManager& gm = *refs.gm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& screen = FullScreen(scene, "TutorialScreen", *refs.canvas);

    ink::Image& overlay =
        Panel(scene, "TutorialOverlay", screen, {0, 0}, ink::Runtime::kCanvasReference, kDim);
    ink::SpanScreen(overlay.gameObject());
    overlay.gameObject().AddComponent<ink::InputBlocker>();
    sm.TutorialOverlay = &overlay.gameObject();
    ink::SceneObject& gate = FullScreen(scene, "TutorialInputGate", screen);
    gate.AddComponent<ink::InputBlocker>();
    sm.TutorialInputGate = &gate;
    sm.TutorialLayer = &Element(scene, "TutorialLayer", screen, {0, 0}, {0, 0}).transform();

    // The lesson dialogues, each placed clear of the control its lesson points at.
    sm.TitleScreenExplainTutorial =
        &CoachCard(scene, "TitleScreenExplainTutorial", screen, {0, -560}, {940, 380}, "TWO WAYS TO PLAY",
                   "CLIENTELE: ink what your clients ask for and earn stars.\nFREESTYLE: colour the designs "
                   "you unlock.\nStart with your first client.");
    sm.SelectClientDialogue = &CoachCard(scene, "SelectClientDialogue", screen, {0, -560}, {940, 300},
                                         "YOUR FIRST CLIENT", "Tap the first client to hear what they want.");
    sm.DragPinchExplainTutorial =
        &CoachCard(scene, "DragPinchExplainTutorial", screen, {-130, 505}, {760, 360}, "CHOOSE THE DESIGN",
                   "Pick the category the client asked for, then the design, then press DONE. On later jobs, "
                   "drag a design to move it and pinch to size it.");
    sm.UseCorrectColors =
        &CoachCard(scene, "UseCorrectColors", screen, {0, -560}, {940, 260}, "USE THE RIGHT COLOURS",
                   "Clients rate you by the colours they ask for. Read the request, then press OK.");
    sm.SelectFirstColorDialogue =
        &CoachCard(scene, "SelectFirstColorDialogue", screen, {-170, -450}, {680, 300}, "CHOOSE A COLOUR",
                   "Press the colour on the palette. Then touch the part the hand shows.");
    sm.CompletedTattooingDialogue =
        &CoachCard(scene, "CompletedTattooingDialogue", screen, {-150, 520}, {720, 260}, "ALL COLOURED!",
                   "Press DONE to show your client.");
    // Above the body part: the preview's two buttons along the bottom stay in sight.
    sm.PreviewTattooDialogue =
        &CoachCard(scene, "PreviewTattooDialogue", screen, {0, 560}, {900, 260}, "THE FINISHED TATTOO",
                   "This is how your client sees it. Finish the job to get your stars.");
    sm.PostTutorial = &CoachCard(scene, "PostTutorial", screen, {0, 800}, {960, 240}, "YOU ARE READY!",
                                 "That was a whole job. Press NEXT to open your studio.");

    // The welcome dialogue is the one that takes a press: its confirm control.
    ink::SceneObject& welcome =
        CoachCard(scene, "WelcomeToTutorialDialogue", screen, {0, 60}, {900, 560}, "WELCOME TO THE PARLOUR",
                  "Let's ink your first tattoo together. The hand shows you what to press "
                  "at every step.");
    sm.TutorialWelcomeButton =
        &TextButton(scene, "TutorialWelcomeButton", welcome, {0, -170}, {420, 140}, "LET'S GO",
                    Style::Primary, [smRef] { smRef->TutorialWelcomeRead(); });
    sm.WelcomeToTutorialDialogue = &welcome;

    // The markers draw over everything of the tutorial.
    auto marker = [&](const char* name, bool fromTheRight = false) {
        return &Marker(scene, content, screen, name, fromTheRight);
    };
    sm.Marker1 = marker("Marker1");
    sm.Marker2 = marker("Marker2");
    sm.Marker3 = marker("Marker3");
    sm.Marker4 = marker("Marker4");
    sm.Marker5 = marker("Marker5");
    sm.Marker6 = marker("Marker6", true);
    sm.Marker7 = marker("Marker7");
    sm.Marker8 = marker("Marker8");
    sm.Marker9 = marker("Marker9");
    sm.Marker10 = marker("Marker10", true);
    sm.Marker11 = marker("Marker11", true);
    sm.Marker12 = marker("Marker12");
    sm.Marker13 = marker("Marker13");
    sm.Marker14 = marker("Marker14");
    sm.Marker15 = marker("Marker15");
    sm.Marker16 = marker("Marker16");

    // The controls the lessons lift, and the lessons that follow the player's presses.
    if (!gm.ClientTemplates.empty()) {
        sm.Client1Transform = &gm.ClientTemplates.front()->transform();
        AddListener(&gm.ClientTemplates.front()->gameObject(), [smRef] { smRef->TutorialLesson1Complete(); });
    }
    sm.CategoryOption = gm.CategoryeGridObject;
    sm.TattooOption = gm.TattooTemplateGridObject;
    AddListener(sm.OkButton.get(), [smRef] { smRef->TutorialLesson2Complete(); });
    AddListener(sm.DoneButton2.get(), [smRef] { smRef->TutorialLesson13Complete(); });
    AddListener(sm.CompleteButton.get(), [smRef] { smRef->TutorialLesson14Complete(); });

    screen.SetActive(false);
    sm.TutorialScreen = &screen;
}

}  // namespace game
