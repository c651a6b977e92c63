// The chosen client on the play screens (DescriptionObject): their card (photo, name, trade) at
// the top, the small speech bubble under it, and the speech panel in which they say what they
// want. The panel is authored open, so choosing a client shows their request; it is read in the
// middle of the screen and, once read, moves up beside the card, where only the colour swatches of
// a colour request stay in sight.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

constexpr ink::Vec2 kSpeechSize{960, 700};
// Where the request's swatch row sits inside the speech panel.
constexpr ink::Vec2 kSwatchRowInPanel{0, -120};
// Where the swatches sit once the panel is read: beside the card, where the bubble is.
constexpr ink::Vec2 kSwatchRowAfterReading{240, 855};

void BuildCard(ink::Scene& scene, const SceneContent& content, ScreenManager& sm, ink::SceneObject& area)
{
    ink::Ref<ScreenManager> smRef = &sm;
    // Low enough to leave the save button under it its own room.
    ink::Image& card = Anchor(Card(scene, "ClientCard", area, {-220, 865}, {600, 140}, kPaper, 40), kTopLeft);
    ink::SceneObject& obj = card.gameObject();
    // The photo is the button that reopens what the client said.
    ink::Image& photo =
        Panel(scene, "ClientPhotoButton", obj, {-220, 0}, {128, 128}, {0.96f, 0.86f, 0.8f, 1}, true);
    sm.ClientPhotoButton = &ButtonOn(photo.gameObject(), [smRef] { smRef->OnReadRequestDialogue(); });
    sm.ClientPhotoPostLevelSelect = &Picture(scene, "Photo", photo.gameObject(), {0, 0}, {120, 120},
                                             content.portraits.empty() ? nullptr : content.portraits[0]);
    ink::Image& icon =
        Panel(scene, "DialogAvailableIcon", photo.gameObject(), {48, 46}, {52, 52}, kAccent, true);
    Label(scene, "Dots", icon.gameObject(), {0, 4}, {52, 52}, "...", 30, kWhite, true);
    icon.gameObject().SetActive(false);
    sm.DialogAvailableIcon = &icon.gameObject();
    sm.NameText = &Label(scene, "Name", obj, {70, 28}, {400, 60}, "", 42, kInk, true);
    sm.NameText->alignment = ink::HAlign::Left;
    sm.ProfessionText = &Label(scene, "Profession", obj, {70, -30}, {400, 48}, "", kCaptionType, kMuted);
    sm.ProfessionText->alignment = ink::HAlign::Left;
    sm.ClientProfileButton = &photo.gameObject();
}

// The small bubble beside the card: the client's "..." and, for a colour request, the requested
// colours in a grid of two columns whose cells shrink as more colours are asked for.
void BuildChatBubble(ink::Scene& scene, ScreenManager& sm, ink::SceneObject& area)
{
    // It keeps beside the card.
    ink::Image& bubble = Anchor(
        Card(scene, "ChatBubbleHolder", area, kSwatchRowAfterReading, {280, 130}, kPaper, 40), kTopLeft);
    // The tail points at the card.
    ink::Image& tail = Card(scene, "Tail", bubble.gameObject(), {-138, 0}, {44, 44}, kPaper, 6);
    tail.transform().SetLocalRotation(45);
    tail.gameObject().SetSiblingIndex(0);
    Label(scene, "Dots", bubble.gameObject(), {-80, 8}, {100, 80}, "...", kHeadingType, kMuted, true);
    ink::SceneObject& gridObj =
        Element(scene, "ChatDialogueColorGrid", bubble.gameObject(), {50, 0}, {44, 28});
    gridObj.transform().SetLocalScale({4.2f, 4.2f, 1});
    auto& grid = gridObj.AddComponent<ink::GridLayout>();
    grid.cellSize = {20, 11};
    grid.spacing = {2, 1};
    grid.constraint = ink::GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.centerContent = true;
    for (int i = 0; i < 4; ++i) {
        ink::Image& swatch =
            Panel(scene, "Swatch" + std::to_string(i), gridObj, {0, 0}, {20, 11}, kWhite, true);
        swatch.preserveAspect = true;
        swatch.fillMethod = ink::Image::FillMethod::Vertical;
        swatch.gameObject().SetActive(false);
        sm.ChatDialogueColorBoxes.push_back(&swatch);
    }
    sm.ChatDialogueColorGrid = &grid;
    bubble.gameObject().SetActive(false);
    sm.ChatBubbleHolder = &bubble.gameObject();
}

void BuildSpeechPanel(ink::Scene& scene, ScreenManager& sm, ink::SceneObject& area)
{
    ink::Ref<ScreenManager> smRef = &sm;
    // While the panel is open nothing else takes presses.
    ink::Image& blocker = Panel(scene, "DescriptionDialogueDisabler", area, {0, 0},
                                ink::Runtime::kCanvasReference, {0.06f, 0.04f, 0.04f, 0.5f});
    ink::SpanScreen(blocker.gameObject());
    blocker.gameObject().AddComponent<ink::InputBlocker>();
    sm.DescriptionDialogueDisabler = &blocker.gameObject();

    ink::SceneObject& pre = Element(scene, "PreOkButtonPosition", area, {0, 80}, {0, 0});
    ink::SceneObject& post = Anchor(
        Element(scene, "PostOkButtonPosition", area, kSwatchRowAfterReading - kSwatchRowInPanel, {0, 0}),
        kTopLeft);
    sm.PreOkButtonPosition = &pre.transform();
    sm.PostOkButtonPosition = &post.transform();

    ink::SceneObject& panel = Element(scene, "TattooDescriptionObject", area, {0, 80}, kSpeechSize);
    ink::Image& backdrop = Card(scene, "NameBackdrop", panel, {0, 0}, kSpeechSize, kPaper, 56);
    Card(scene, "Band", backdrop.gameObject(), {0, kSpeechSize.y * 0.5f - 70}, {kSpeechSize.x, 140}, kAccent,
         56);
    Label(scene, "Heading", backdrop.gameObject(), {0, kSpeechSize.y * 0.5f - 70}, {880, 100},
          "YOUR CLIENT SAYS", kButtonType, kWhite, true);
    sm.NameBackdrop = &backdrop.gameObject();

    ink::TextLabel& text = Label(scene, "ClientTattooText", panel, {0, 80}, {840, 240}, "", 48, kInk);
    text.lineSpacing = 1.2f;
    sm.ClientTattooText = &text;
    sm.ClientTattooTextObject = &text.gameObject();

    // The requested colours, centred in a row; each has a dark rim so that pale colours show.
    ink::SceneObject& swatches = Element(scene, "ColorBoxHolder", panel, kSwatchRowInPanel, {300, 80});
    auto& row = swatches.AddComponent<ink::GridLayout>();
    row.cellSize = {64, 64};
    row.spacing = {14, 0};
    row.constraint = ink::GridLayout::Constraint::FixedRowCount;
    row.constraintCount = 1;
    row.centerContent = true;
    for (int i = 0; i < 4; ++i) {
        ink::Image& box =
            Panel(scene, "ColorBox" + std::to_string(i), swatches, {0, 0}, {64, 64}, kWhite, true);
        Panel(scene, "Rim", box.gameObject(), {0, 0}, {66, 66}, {0.23f, 0.16f, 0.12f, 1}).sprite =
            RingSprite();
        sm.ColorBoxes.push_back(&box);
    }
    swatches.SetActive(false);
    sm.ColorBoxHolder = &swatches;

    ink::SceneObject& ok = TextButton(scene, "OkButton", panel, {0, -250}, {380, 140}, "OK", Style::Primary,
                                      [smRef] { smRef->OnReadDialogue(); });
    sm.OkButton = &ok;
    sm.TattooDescriptionObject = &panel;
}

}  // namespace

void BuildClientDialogue(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::SceneObject& area = FullScreen(scene, "DescriptionObject", *refs.gameplay);
    BuildCard(scene, content, sm, area);
    BuildChatBubble(scene, sm, area);
    BuildSpeechPanel(scene, sm, area);
    area.SetActive(false);
    sm.DescriptionObject = &area;
    sm.DescriptionDialogue = &area.transform();  // the client area, which the preview hides
}

}  // namespace game
