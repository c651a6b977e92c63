#pragma once
// The palette: a row of family buttons and a row of ten shade buttons showing the selected family.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerHandlers.h"
#include "game/Scripts/Managers/ColorManager.h"

namespace ink {
class Image;
}

namespace game {

class GameManager;
class MajorShadeHandler;
class MinorShadeHandler;

class ColorMapper final : public ink::Component
{
    INK_COMPONENT(ColorMapper)
  public:
    ColorMapper();
    ColorMapper(const ColorMapper& other);
    ~ColorMapper() override;

    std::vector<ink::Ref<MajorShadeHandler>> MajorShades;
    std::vector<ink::Ref<MinorShadeHandler>> MinorShades;
    ink::Ref<GameManager> RefGM;
    int Counter = 0;

    // The start-up selection runs the first time the palette is shown after the scene loads.
    void OnEnable() override;
    void LoadMajorColors();
    void LoadMinorColors(int index);
    void ChangeIndicator(int index);
    void OnMinorColorSelect(const ink::Color& SelectedColl, int index);

    // Shade shown first when a family is opened: the darkest black, a light chartreuse, a mid
    // yellow, and shade 4 of every other family.
    static int DefaultShade(game::MajorShades family);

  private:
    bool loaded_ = false;
};

class MajorShadeHandler final : public ink::Component
{
    INK_COMPONENT(MajorShadeHandler)
  public:
    MajorShadeHandler();
    MajorShadeHandler(const MajorShadeHandler& other);
    ~MajorShadeHandler() override;

    ink::Ref<ink::Image> ColorShade;
    ink::Ref<ink::SceneObject> SelectionIndicator;
    ink::Ref<ColorMapper> CMapper;
    ink::Ref<GameManager> RefGM;
    game::MajorShades MyMajorShade = game::MajorShades::Black;

    void OnMajorShadeSelect();
    // The first palette row whose family colour equals col; -1 when none does.
    int FindIndex(const ink::Color& col) const;
};

class MinorShadeHandler final : public ink::Component
{
    INK_COMPONENT(MinorShadeHandler)
  public:
    MinorShadeHandler();
    MinorShadeHandler(const MinorShadeHandler& other);
    ~MinorShadeHandler() override;

    ink::Ref<ink::Image> ColorShade;
    ink::Ref<ink::SceneObject> SelectionIndicator;
    int gradiantindex = 0;
    ink::Ref<ColorMapper> CMapper;
    ink::Ref<GameManager> RefGM;

    void OnMinorColorSelect();
};

// The palette panel's slide toggle.
class ColorPalleteSwipeHandler final : public ink::Component
{
    INK_COMPONENT(ColorPalleteSwipeHandler)
  public:
    ink::Ref<ink::SceneObject> SwipebackIndicator;
    ink::Ref<ink::SceneObject> ColorPallete;
    bool IsColorPalleteVisible = true;
    // How far the panel slides, in its parent's units.
    float SlideDistance = 130;

    void ToggleColorPallete();
};

// Paints an SVG-drawn mesh with the current colour when pressed.
class MeshColorManager final : public ink::Component, public ink::IPointerDownHandler
{
    INK_COMPONENT(MeshColorManager)
  public:
    // Presses hit the drawn shape: the mesh collider takes the picture's mesh.
    void Start() override;
    void OnPointerDown(const ink::PointerEvent& e) override;
};

}  // namespace game
