/*
 * Runs the colour palette: picking a family refills the shade buttons, and picking a shade passes
 * its colour and index on to RefGM. A family press goes from MajorShadeHandler to ColorMapper's
 * LoadMinorColors, which also selects a default shade, so a colour is chosen at once. The current
 * family lives in the static GameManager::CurrMajorShade and must be set before LoadMinorColors
 * runs. The panel's slide toggle and the mesh painter are separate components that take no part in
 * this path.
 */
#include "game/Scripts/Mappers/ColorMapper.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

ColorMapper::ColorMapper() = default;
ColorMapper::ColorMapper(const ColorMapper& other) = default;
ColorMapper::~ColorMapper() = default;
MajorShadeHandler::MajorShadeHandler() = default;
MajorShadeHandler::MajorShadeHandler(const MajorShadeHandler& other) = default;
MajorShadeHandler::~MajorShadeHandler() = default;
MinorShadeHandler::MinorShadeHandler() = default;
MinorShadeHandler::MinorShadeHandler(const MinorShadeHandler& other) = default;
MinorShadeHandler::~MinorShadeHandler() = default;

void ColorMapper::OnEnable()
{
    // Later showings return here, which keeps the player's chosen colour and stops the tutorial
    // counter from advancing.
    if (loaded_) return;
    loaded_ = true;
    LoadMajorColors();
}

int ColorMapper::DefaultShade(game::MajorShades family)
{
    switch (family) {
        case game::MajorShades::Black:
            return 0;
        case game::MajorShades::Chartreuse:
            return 8;
        case game::MajorShades::Yellow:
            return 6;
        default:
            return 4;
    }
}

void ColorMapper::LoadMajorColors()
{
    const auto& rows = RefGM->Colors;
    for (std::size_t i = 0; i < MajorShades.size(); ++i) {
        MajorShadeHandler& button = *MajorShades[i];
        button.ColorShade->color = rows.at(i).MajorShadeColor;
        if (ScreenManager::IsTutorial) SetButtonInteractable(button.gameObject(), false);
    }
    // The family of the row shown first becomes the current one, so that the default shade's
    // name and family agree with its colour (a red shade is never recorded as "Black-0").
    const int first = ScreenManager::IsTutorial ? 0 : 1;
    // The loop above has disabled all the family buttons; this gives back only the second one,
    // while the tutorial opens with row 0 selected.
    if (ScreenManager::IsTutorial) SetButtonInteractable(MajorShades.at(1)->gameObject(), true);
    GameManager::CurrMajorShade = rows.at(first).MajorShade;
    LoadMinorColors(first);
}

void ColorMapper::LoadMinorColors(int index)
{
    if (ScreenManager::IsTutorial) {
        ++Counter;
        // The start-up selection already brings Counter to 1, so 2, 3 and 4 stand for the first
        // three family choices after it.
        if (Counter == 2) RefGM->SM->TutorialLesson7Complete();
        if (Counter == 3) RefGM->SM->TutorialLesson9Complete();
        if (Counter == 4) RefGM->SM->TutorialLesson11Complete();
    }
    ChangeIndicator(index);
    const ColorManager& row = RefGM->Colors.at(index);
    for (std::size_t i = 0; i < MinorShades.size(); ++i) {
        MinorShadeHandler& button = *MinorShades[i];
        button.ColorShade->color = row.MinorShades.at(i);
        // The button remembers its place in the row, since a press must report the shade's index
        // as well as its colour.
        button.gradiantindex = static_cast<int>(i);
    }
    // Uses the current family, not index, which is why callers set CurrMajorShade first. For
    // Yellow this is 6, so each row needs at least seven shades there; at() throws otherwise.
    const int d = DefaultShade(GameManager::CurrMajorShade);
    OnMinorColorSelect(row.MinorShades.at(d), d);
}

void ColorMapper::ChangeIndicator(int index)
{
    for (int i = 0; i < static_cast<int>(MajorShades.size()); ++i)
        MajorShades[i]->SelectionIndicator->SetActive(i == index);
}

void ColorMapper::OnMinorColorSelect(const ink::Color& SelectedColl, int index)
{
    for (int i = 0; i < static_cast<int>(MinorShades.size()); ++i)
        MinorShades[i]->SelectionIndicator->SetActive(i == index);
    RefGM->OnColorSelect(SelectedColl, index);
}

void MajorShadeHandler::OnMajorShadeSelect()
{
    // Must come before LoadMinorColors, which picks the default shade by this value.
    GameManager::CurrMajorShade = MyMajorShade;
    // The row is found by colour, which LoadMajorColors copied from the palette to the button. If
    // two rows share a family colour, the first one is opened.
    const int row = FindIndex(ColorShade->color);
    if (row < 0) throw std::runtime_error("family button colour matches no palette row");
    CMapper->LoadMinorColors(row);
}

int MajorShadeHandler::FindIndex(const ink::Color& col) const
{
    const auto& rows = RefGM->Colors;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (ColorsEqual(rows[i].MajorShadeColor, col)) return static_cast<int>(i);
    return -1;
}

void MinorShadeHandler::OnMinorColorSelect()
{
    CMapper->OnMinorColorSelect(ColorShade->color, gradiantindex);
}

void ColorPalleteSwipeHandler::ToggleColorPallete()
{
    if (ScreenManager::IsTutorial && ScreenManager::IsFreestyle) return;
    const bool wasVisible = IsColorPalleteVisible;
    IsColorPalleteVisible = !IsColorPalleteVisible;
    ink::Vec3 p = ColorPallete->transform().localPosition();
    // The panel hides towards positive x and returns the same way: with SlideDistance 130, a panel
    // at x 40 goes to 170 and then back to 40.
    const float dx = wasVisible ? SlideDistance : -SlideDistance;
    // The duration is ten times the current frame's length, so a frame of 0.02 s gives a slide of
    // 0.2 s.
    const float duration = 10.0f * runtime().time().deltaTime;
    runtime()
        .tweens()
        .Move(*ColorPallete, {p.x + dx, p.y, 0}, duration)
        .SetLocal(true)
        .SetEase(ink::Ease::OutExpo);
    // The indicator shows only while the panel is hidden, hence the state from before the flip.
    SwipebackIndicator->SetActive(wasVisible);
}

void MeshColorManager::Start()
{
    auto* art = gameObject().GetComponent<ink::VectorImage>();
    auto* collider = gameObject().GetComponent<ink::MeshCollider>();
    // Without both components the collider keeps the mesh it has.
    if (art && collider) collider->SetMesh(art->LocalMesh());
}

void MeshColorManager::OnPointerDown(const ink::PointerEvent&)
{
    gameObject().GetComponent<ink::VectorImage>()->SetColor(GameManager::CurrColor);
}

}  // namespace game
