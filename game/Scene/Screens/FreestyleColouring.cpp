// The freestyle colouring controls over the design: the size and turn sliders side by side in a
// row along the bottom (between the sheet and the tool bar, above the banner ad's strip), the
// freestyle pause button and the camera button. The palette, done and save buttons are the
// colouring screen's own.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

constexpr ink::Vec2 kSliderSize{190, kMinTouch};
// The row's height: under the sheet, over the tool bar.
constexpr float kSliderRowY = -515;

// A labelled slider from 0 to 1 whose label starts at `x`: a track, the part filled up to the
// value, and a round handle.
ink::Slider& SliderRow(ink::Scene& scene, ink::SceneObject& parent, float x, const std::string& name,
                       float value, std::function<void()> changed)
{
    Label(scene, name + "Label", parent, {x + 55, kSliderRowY}, {110, 80}, name, kButtonType * 0.72f, kInk,
          true);
    // The handle reaches past the track's ends by its half: the track starts clear of the label.
    ink::SceneObject& area =
        Element(scene, name + "Slider", parent, {x + 152 + kSliderSize.x * 0.5f, kSliderRowY}, kSliderSize);
    Card(scene, "Track", area, {0, 0}, {kSliderSize.x, 30}, {0.22f, 0.17f, 0.17f, 0.35f}, 15);
    ink::Image& fill = Card(scene, "Fill", area, {0, 0}, {kSliderSize.x, 30}, kAccent, 15);
    ink::SceneObject& handle = Element(scene, "Handle", area, {0, 0}, {84, 84});
    Panel(scene, "Ring", handle, {0, 0}, {84, 84}, kInk, true);
    Panel(scene, "Face", handle, {0, 0}, {68, 68}, kPaper, true);
    auto& slider = area.AddComponent<ink::Slider>();
    slider.fillImage = &fill;
    slider.handle = handle.GetComponent<ink::UIRect>();
    slider.SetValueWithoutNotify(value);
    slider.onValueChanged.AddListener([changed = std::move(changed)](float) { changed(); });
    return slider;
}

}  // namespace

void BuildFreestyleColouring(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::Ref<GameManager> gmRef = &gm;
    ink::SceneObject& layer = FullScreen(scene, "FreestyleBackdrop", *refs.canvas);

    // A size of 0.5 is the design as drawn (scale v + 0.5); no turn to begin with.
    // The sliders are a bar along the bottom, over the tool bar.
    ink::SceneObject& sliders = Anchor(Element(scene, "Sliders", layer, {0, 0}, {0, 0}), kBottomLeft);
    gm.ResizeSlider = &SliderRow(scene, sliders, -530, "SIZE", 0.5f, [gmRef] { gmRef->ResizeHandler(); });
    gm.RotationSlider = &SliderRow(scene, sliders, -126, "TURN", 0, [gmRef] { gmRef->RotationHandler(); });

    Anchor(IconButton(scene, "PauseFSButton", layer, {460, 870}, 130, Icon(content, "pause"),
                      [smRef] { smRef->OnFSPause(); }),
           kTopRight);
    // Beside the save button, which the colouring puts at the reference button's place.
    Anchor(IconButton(scene, "CameraButton", layer, {-200, 540}, 130, Icon(content, "camera"),
                      [smRef] { smRef->TakeScreenShot(); }),
           kTopLeft);
    // Beside the camera: the same picture, handed to the phone's share handler.
    sm.ShareButton = &Anchor(TextButton(scene, "ShareButton", layer, {-10, 540}, {220, 130}, "SHARE",
                                        Style::Secondary, [smRef] { smRef->OnFacebookShare(); }),
                             kTopLeft);

    layer.SetActive(false);
    sm.FreestyleBackdrop = &layer;
}

}  // namespace game
