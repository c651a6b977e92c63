/*
 * Builds a small scene entirely in code: a camera, an ink mark made of meshes, and a canvas with a
 * title, a subtitle, a round badge and a button. BuildPlaceholderScene creates the objects, then
 * adds a PlaceholderStatus and hands it the two labels it works with. A click calls Tapped, which
 * changes the button's text and sends an analytics event, and then recolours the button and the
 * mark and completes the badge. The status also puts a stored title in place of the built one and
 * answers questions about both labels.
 */
#include "engine/app/PlaceholderScene.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Texture.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"

namespace ink {
namespace {

constexpr Color kInk{0.08f, 0.07f, 0.09f, 1};
constexpr Color kCream{0.98f, 0.93f, 0.84f, 1};
constexpr Color kTeal{0.13f, 0.55f, 0.55f, 1};
constexpr Color kCoral{0.91f, 0.38f, 0.33f, 1};

// The position is local to the parent, so the button's label at {0, 0} sits at the button's own
// origin.
SceneObject& Element(Scene& scene, const char* name, SceneObject& parent, Vec2 pos, Vec2 size)
{
    SceneObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition({pos.x, pos.y, 0});
    o.AddComponent<UIRect>().size = size;
    return o;
}

TextLabel& Label(SceneObject& o, const std::string& text, float size, Color color, bool bold)
{
    auto& t = o.AddComponent<TextLabel>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    return t;
}

// A white disc with a soft edge, so round pictures need no file.
PixelData CirclePixels(int size)
{
    PixelData px;
    px.width = px.height = size;
    // Four bytes per pixel. The cast comes first so that the product is not worked out in int.
    px.rgba.resize(std::size_t(size) * size * 4);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the middle of the pixel, hence the 0.5, which keeps the disc
            // symmetric.
            float d = Vec2{x + 0.5f - r, y + 0.5f - r}.Length();
            // Fades over the last pixel of the radius. With size 128 the radius is 64, so a pixel
            // 63.5 from the centre gets 0.5, stored as alpha 127.
            float a = std::clamp(r - d, 0.0f, 1.0f);
            uint8_t* p = &px.rgba[(std::size_t(y) * size + x) * 4];
            // Transparent pixels are white too, so smoothing at the edge does not mix in a dark
            // colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return px;
}

// Shows a seeded title and answers what the labels read.
class PlaceholderStatus : public Component
{
    INK_COMPONENT(PlaceholderStatus)
  public:
    Ref<TextLabel> title, button;

    void Awake() override
    {
        // The label is copied as it stands when Awake runs, so title and button must be set by
        // then. The text itself is read at each question, so an answer follows later changes, and
        // a label that is gone answers with no value.
        auto text = [](Ref<TextLabel> label) {
            return [label](const std::string&) -> std::optional<std::string> {
                if (!label) return std::nullopt;
                return label->text;
            };
        };
        runtime().queries().Register("title", *this, text(title));
        runtime().queries().Register("button", *this, text(button));
    }
    void Start() override
    {
        PreferenceStore* prefs = runtime().services().prefs;
        // HasKey separates a missing key, which keeps the built title, from a stored empty text,
        // which replaces it. Without a preference store the built title stays as well.
        if (prefs && prefs->HasKey(kPlaceholderTitleKey))
            title->text = prefs->GetString(kPlaceholderTitleKey);
    }
    void Tapped()
    {
        button->text = "Tapped!";
        // Analytics is optional: without it the tap still changes the text.
        if (AnalyticsService* analytics = runtime().services().analytics)
            analytics->SendEvent(kPlaceholderTapEvent);
    }
};

}  // namespace

void BuildPlaceholderScene(Scene& scene)
{
    auto& cam = scene.CreateObject("Main Camera").AddComponent<Camera>();
    cam.orthographicSize = 8;
    cam.backgroundColor = {0.96f, 0.89f, 0.78f, 1};

    // A world shape: a flower-like ink mark with a black outline, drawn on the body layer.
    SceneObject& mark = scene.CreateObject("Ink Mark");
    mark.transform().SetLocalPosition({0, 1.6f, 0});
    auto& fill = mark.AddComponent<MeshRenderer>();
    fill.sortingLayer = "Body";
    // Six petals of radius 1, one at each 60 degrees, 1.2 from the middle. Neighbouring centres
    // are also 1.2 apart, less than two radii, so the petals overlap. The disc of 1.3 added below
    // covers the middle.
    for (int i = 0; i < 6; ++i) {
        float a = DegToRad(60.0f * i);
        fill.mesh.Append(MakeDiscMesh({std::cos(a) * 1.2f, std::sin(a) * 1.2f}, 1.0f, 64, Color::White()));
    }
    fill.mesh.Append(MakeDiscMesh({0, 0}, 1.3f, 64, Color::White()));
    // The shapes are white and take their colour from this property, which the click listener sets
    // again.
    fill.SetColor("_Color", kTeal);
    SceneObject& outline = scene.CreateObject("Ink Outline", &mark);
    auto& ring = outline.AddComponent<MeshRenderer>();
    ring.sortingLayer = "Tattoo";
    // Uses the same centres and radius as the petals above. Change both loops together, or the
    // outline no longer follows the fill.
    for (int i = 0; i < 6; ++i) {
        float a = DegToRad(60.0f * i);
        ring.mesh.Append(
            MakeRingMesh({std::cos(a) * 1.2f, std::sin(a) * 1.2f}, 1.0f, 0.09f, 96, kInk, 0.02f));
    }
    ring.mesh.Append(MakeRingMesh({0, 0}, 0.55f, 0.09f, 96, kInk, 0.02f));

    // The interface.
    SceneObject& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<Canvas>();

    SceneObject& title = Element(scene, "Title", canvasObj, {0, 760}, {960, 160});
    Label(title, "Ink Parlour", 110, kInk, true);
    auto& titleOutline = title.AddComponent<Outline>();
    titleOutline.effectColor = {1, 1, 1, 0.8f};
    titleOutline.effectDistance = {3, 3};

    SceneObject& subtitle = Element(scene, "Subtitle", canvasObj, {0, 620}, {900, 120});
    Label(subtitle, "A studio for tattoo artists", 48, {0.3f, 0.25f, 0.22f, 1}, false);

    SceneObject& badge = Element(scene, "Badge", canvasObj, {0, -330}, {220, 220});
    auto& badgeImage = badge.AddComponent<Image>();
    badgeImage.sprite = Sprite::Create(Texture::FromPixels(CirclePixels(128)));
    badgeImage.color = kCoral;
    badgeImage.fillMethod = Image::FillMethod::Radial360;
    badgeImage.fillOrigin = Image::kRadialTop;
    // Three quarters of the disc show at first; a click sets this to 1.
    badgeImage.fillAmount = 0.75f;

    SceneObject& button = Element(scene, "Button", canvasObj, {0, kPlaceholderButtonY},
                                  {kPlaceholderButtonWidth, kPlaceholderButtonHeight});
    auto& buttonImage = button.AddComponent<Image>();
    buttonImage.color = kInk;
    auto& buttonComp = button.AddComponent<Button>();
    SceneObject& buttonText =
        Element(scene, "Label", button, {0, 0}, {kPlaceholderButtonWidth, kPlaceholderButtonHeight});
    TextLabel& label = Label(buttonText, "Tap me", 64, kCream, true);

    auto& status = canvasObj.AddComponent<PlaceholderStatus>();
    status.title = Ref<TextLabel>(title.GetComponent<TextLabel>());
    status.button = Ref<TextLabel>(label);

    // The listener runs after this function has returned, so it copies these Refs. Capturing the
    // local variables by reference would leave it with dangling ones.
    Ref<PlaceholderStatus> statusRef(status);
    Ref<Image> buttonRef(buttonImage), badgeRef(badgeImage);
    Ref<MeshRenderer> fillRef(fill);
    buttonComp.onClick.AddListener([=] {
        statusRef->Tapped();
        buttonRef->color = kCoral;
        badgeRef->fillAmount = 1;
        fillRef->SetColor("_Color", kCoral);
    });
}

}  // namespace ink
