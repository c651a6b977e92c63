// The end of a tattoo: the dialogue with the client's photo, their reaction in a speech box that
// fills in, the three stars, the rating comment and the three ways on (client list, replay, next
// client); under it the panel of other players' colourings with its closer look; and the replay
// confirmation.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

constexpr ink::Vec2 kBoxSize{960, 1260};
constexpr ink::Color kSpeech{0.93f, 0.87f, 0.8f, 1};

// The star slots: the middle one larger and higher, like a podium.
struct StarPlace
{
    ink::Vec2 pos;
    float size;
};
constexpr StarPlace kStarPlaces[3] = {{{-240, -50}, 190}, {{0, -20}, 230}, {{240, -50}, 190}};

void BuildStars(ink::Scene& scene, const SceneContent& content, ScreenManager& sm, ink::SceneObject& box)
{
    for (int j = 0; j < 3; ++j) {
        const StarPlace& at = kStarPlaces[j];
        Picture(scene, "StarSlot" + std::to_string(j), box, at.pos, {at.size, at.size},
                Icon(content, "star-empty"));
        // The earned star pops in over its slot; its pivot is its middle, so it shrinks in place.
        ink::SceneObject& star = Element(scene, "Star" + std::to_string(j), box, at.pos, {at.size, at.size});
        Picture(scene, "Icon", star, {0, 0}, {at.size, at.size}, Icon(content, "star"));
        star.SetActive(false);
        sm.Stars.push_back(&star);
    }
}

void BuildButtons(ink::Scene& scene, ScreenManager& sm, ink::SceneObject& box)
{
    ink::Ref<ScreenManager> smRef = &sm;
    const float y = -kBoxSize.y * 0.5f + 130;
    const ink::Vec2 size{280, 150};
    sm.ClientListButton = &TextButton(scene, "ClientListButton", box, {-300, y}, size, "CLIENTS",
                                      Style::Secondary, [smRef] { smRef->OnClientListClick(); });
    sm.ResetTattooButton = &TextButton(scene, "ResetTattooButton", box, {0, y}, size, "REPLAY",
                                       Style::Secondary, [smRef] { smRef->OnReplaySameTattoo(); });
    ink::SceneObject& next = TextButton(scene, "NextTattooButton", box, {300, y}, size, "NEXT",
                                        Style::Primary, [smRef] { smRef->OnNextClick(); });
    // The face is the next button's indicator: it greys when the next client is closed.
    sm.NextTattooIndicator = next.GetComponent<ink::Button>()->targetGraphic;
    sm.NextTattooButton = &next;
    for (ink::SceneObject* b : {sm.ClientListButton.get(), sm.ResetTattooButton.get(), &next})
        b->SetActive(false);
}

// Under the dialogue, the panel of other players' colourings of the design: the slots of the
// design selection come into its three places when the dialogue opens. VIEW opens the closer look,
// a column of the same colourings nearly three times the size.
void BuildOtherPlayersPanel(ink::Scene& scene, ScreenManager& sm, ink::SceneObject& screen)
{
    ink::Ref<ScreenManager> smRef = &sm;
    ink::Image& strip =
        Anchor(Card(scene, "OtherPlayersTattooBG", screen, {0, -808}, {1000, 264}, kPanel, 40), kBottom);
    ink::SceneObject& panel = strip.gameObject();
    Label(scene, "Heading", panel, {-190, 100}, {560, 50}, "OTHER ARTISTS' TAKES", kCaptionType, kGold, true)
        .alignment = ink::HAlign::Left;
    for (int k = 0; k < 3; ++k) {
        ink::SceneObject& place =
            Element(scene, "Place" + std::to_string(k), panel, {-365.0f + 205 * k, -22}, {0, 0});
        // The slots come from the design screen, drawn there at 44 canvas units to a world unit.
        place.transform().SetLocalScale({0.82f, 0.82f, 1});
        sm.OtherPlayersPlaces.push_back(&place.transform());
    }
    ink::TextLabel& none =
        Label(scene, "OtherPlayersNone", panel, {-150, -20}, {620, 120}, "", kCaptionType, kWhite);
    none.gameObject().SetActive(false);
    sm.OtherPlayersNone = &none;
    sm.ViewOtherPlayers = &TextButton(scene, "ViewOtherPlayers", panel, {345, -20}, {250, kMinTouch}, "VIEW",
                                      Style::Secondary, [smRef] { smRef->OnViewOtherPlayers(); });
    panel.SetActive(false);
    sm.OtherPlayersTattooBG = &panel;

    DialogParts closer = Dialog(scene, "OtherPlayersCloser", screen, {960, 1700}, "OTHER ARTISTS' TAKES", "");
    closer.message.gameObject().SetActive(false);
    for (int k = 0; k < 3; ++k) {
        ink::SceneObject& place =
            Element(scene, "Place" + std::to_string(k), closer.card, {-60, 420.0f - 440 * k}, {0, 0});
        place.transform().SetLocalScale({2.3f, 2.3f, 1});
        sm.OtherPlayersCloserPlaces.push_back(&place.transform());
    }
    TextButton(scene, "CloseButton", closer.card, {0, -760}, {620, 120}, "CLOSE", Style::Primary,
               [smRef] { smRef->CloseOtherPlayers(); });
    sm.OtherPlayersCloser = &closer.root;
}

}  // namespace

void BuildEndGameScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::SceneObject& screen = FullScreen(scene, "EndGameScreen", *refs.canvas);
    // The studio wall behind the dialogue hides the play screens. A plain fill is cheaper drawn
    // than kept: keeping it would copy the whole screen into a texture on the dialogue's first
    // frame.
    ink::Image& backdrop =
        Panel(scene, "Backdrop", screen, {0, 0}, ink::Runtime::kCanvasReference, kBackdrop);
    backdrop.retained = false;
    ink::SpanScreen(backdrop.gameObject());

    ink::Image& box = Card(scene, "EndGameDialogueBox", screen, {0, -20}, kBoxSize, kPaper, 60);
    ink::SceneObject& boxObj = box.gameObject();
    sm.EndGameDialogueBox = &boxObj;

    // The client's photo in a gold ring at the top of the card.
    const float top = kBoxSize.y * 0.5f;
    Panel(scene, "PhotoRing", boxObj, {0, top - 190}, {300, 300}, kGold, true);
    Panel(scene, "PhotoBack", boxObj, {0, top - 190}, {272, 272}, {0.96f, 0.86f, 0.8f, 1}, true);
    sm.ProfilePic = &Picture(scene, "ProfilePic", boxObj, {0, top - 190}, {260, 260},
                             content.portraits.empty() ? nullptr : content.portraits[0]);

    // What the client says: a speech box that fills in from the left, then the words are typed.
    ink::Image& speech =
        Card(scene, "ClientDialogueTextbox", boxObj, {0, top - 440}, {840, 160}, kSpeech, 50);
    speech.fillMethod = ink::Image::FillMethod::Horizontal;
    speech.fillOrigin = ink::Image::kOriginLeft;
    sm.ClientDialogueTextbox = &speech;
    sm.ClientDialogue = &Label(scene, "ClientDialogue", speech.gameObject(), {0, 0}, {800, 140}, "",
                               kHeadingType * 0.85f, kInk, true);

    BuildStars(scene, content, sm, boxObj);
    sm.TattooComments =
        &Label(scene, "TattooComments", boxObj, {0, -280}, {880, 150}, "", kHeadingType * 0.8f, kMuted, true);
    sm.TattooComments->lineSpacing = 1.1f;
    BuildButtons(scene, sm, boxObj);
    BuildOtherPlayersPanel(scene, sm, screen);

    screen.SetActive(false);
    sm.EndGameScreen = &screen;
}

void BuildResetScreen(ink::Scene& scene, const SceneContent&, SceneRefs& refs)
{
    ink::Ref<ScreenManager> smRef = refs.sm;
    DialogParts d = Dialog(scene, "ResetDialogue", *refs.canvas, {860, 760}, "START OVER?",
                           "The colouring of this design is wiped and the client sits down again "
                           "for a fresh start.");
    TextButton(scene, "ResetButton", d.card, {0, -90}, {620, 140}, "START OVER", Style::Primary,
               [smRef] { smRef->OnReset(); });
    TextButton(scene, "CancelButton", d.card, {0, -260}, {620, 140}, "CANCEL", Style::Secondary,
               [smRef] { smRef->OnResetCancel(); });
    refs.sm->ResetDialogue = &d.root;
}

}  // namespace game
