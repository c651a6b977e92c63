// The preview of a finished colouring: a banner over the design, the two ways on (keep colouring,
// finish), and in the world the finishing hand tool that sweeps over the design and the sparkles
// it leaves under StarsHolder.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

constexpr float kHandSize = 1.4f;     // world units
constexpr float kSparkleSize = 0.7f;  // world units

ArtPtr Tool(const SceneContent& content, const std::string& stem)
{
    auto it = content.tools.find(stem);
    return it != content.tools.end() ? it->second : nullptr;
}

// A world picture `size` world units across.
ink::VectorImage& WorldPicture(ink::Scene& scene, const std::string& name, ink::SceneObject& parent,
                               const ArtPtr& art, float size, const char* layer)
{
    ink::SceneObject& obj = scene.CreateObject(name, &parent);
    auto& image = obj.AddComponent<ink::VectorImage>();
    image.document = art;
    image.pixelsPerUnit = art ? std::max(art->viewBox.w, art->viewBox.h) / size : 100;
    image.sortingLayer = layer;
    return image;
}

// The tool and the sparkles move in the space of the body part's place, so that their sweep is
// centred where the design is.
void BuildFinishingTool(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::SceneObject& effects = scene.CreateObject("PreviewEffects");
    effects.transform().SetLocalPosition(kBodyPartPosition);

    ink::SceneObject& stars = scene.CreateObject("StarsHolder", &effects);
    stars.SetActive(false);
    sm.StarsHolder = &stars.transform();

    ink::VectorImage& sparkle =
        WorldPicture(scene, "FinishToolAnim", effects, Icon(content, "sparkle"), kSparkleSize, "Foreground");
    // The sparkles twinkle, turning as they grow: their edges stay smooth as they turn.
    sparkle.smoothTurns = true;
    sparkle.gameObject().SetActive(false);
    sm.FinishToolAnim = &sparkle.gameObject();

    ink::VectorImage& hand =
        WorldPicture(scene, "HandFinishTool", effects, Tool(content, "finishing-hand"), kHandSize, "Tools");
    hand.gameObject().SetActive(false);
    sm.HandFinishTool = &hand.transform();
}

}  // namespace

void BuildPreviewScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& screen = FullScreen(scene, "PreviewScreen", *refs.canvas);

    // Clear of the pause button in the top right corner.
    ink::Image& banner = Anchor(Card(scene, "Banner", screen, {-80, 840}, {820, 190}, kPaper, 48), kTop);
    Label(scene, "Heading", banner.gameObject(), {0, 30}, {780, 90}, "LOOKING GOOD?", kHeadingType, kInk,
          true);
    Label(scene, "Hint", banner.gameObject(), {0, -45}, {780, 60}, "Finish the job, or keep colouring.",
          kCaptionType, kMuted);
    sm.PreviewBanner = &banner.gameObject();

    // Above the banner's strip along the bottom edge.
    ink::SceneObject& rework =
        TextButton(scene, "ReworkButton", screen, {-250, -700}, {470, 150}, "KEEP COLOURING",
                   Style::Secondary, [smRef] { smRef->OnReworkTattoo(); });
    rework.GetComponentInChildren<ink::TextLabel>(true)->fontSize = kBodyType;
    Anchor(rework, kBottom);
    sm.ReworkButton = rework.GetComponent<ink::Button>();
    sm.CompleteButton = &Anchor(TextButton(scene, "CompleteButton", screen, {260, -700}, {450, 150}, "FINISH",
                                           Style::Primary, [smRef] { smRef->OnEndGame(); }),
                                kBottom);
    screen.SetActive(false);
    sm.PreviewScreen = &screen;

    BuildFinishingTool(scene, content, refs);
}

}  // namespace game
