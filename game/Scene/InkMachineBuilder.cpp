// The ink machine: a world object over the body part that the player drags, with the aiming point
// at its needle tip and the ink gauge on its barrel.
#include <algorithm>

#include "game/Scene/Builders.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"

namespace game {

namespace {

// The artwork (assets/tools/ink-machine.svg) lies along x with the needle to the right: its tip is
// the middle of the right edge, and the gauge window is a rectangle on the barrel (SVG units).
constexpr float kArtWidth = 400, kArtHeight = 120;
constexpr ink::Rect kGaugeWindow{84, 44, 120, 32};  // x, y (y down), w, h

// World size and starting place. The machine turns about its middle; it starts facing down at
// -45 degrees, its tip over the middle of the body part.
constexpr float kMachineLength = 2.7f;
constexpr float kStartAngle = -45;
constexpr ink::Vec3 kStartPosition{-2.05f, 1.45f, 0};
// Nearer the camera than the design and the body part, so a press on the machine is the machine's.
constexpr float kMachineDepth = -1;

}  // namespace

void BuildInkMachine(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    const float unit = kMachineLength / kArtWidth;  // world units per SVG unit

    ink::SceneObject& machine = scene.CreateObject("InkMachine");
    machine.transform().SetPosition({kStartPosition.x, kStartPosition.y, kMachineDepth});
    machine.transform().SetRotation(kStartAngle);

    auto& art = machine.AddComponent<ink::VectorImage>();
    auto found = content.tools.find("ink-machine");
    art.document = found == content.tools.end() ? nullptr : found->second;
    art.pixelsPerUnit = 1 / unit;
    art.sortingLayer = "Tools";

    // The whole machine takes the press: a tap fires, a drag moves it.
    auto& body = machine.AddComponent<ink::BoxCollider>();
    body.SetSize({kMachineLength, kArtHeight * unit * 1.3f});

    auto& drag = machine.AddComponent<SpriteDragManager>();
    drag.Draggers = SpriteDragManager::Dragger::InkMachine;
    drag.GM = &gm;

    ink::SceneObject& tip = scene.CreateObject("InkPointer", &machine);
    tip.transform().SetLocalPosition({kArtWidth / 2 * unit, 0, 0});

    // The gauge rides on the barrel in world units, drawn above the machine's artwork.
    ink::SceneObject& gauge = scene.CreateObject("InkFill", &machine);
    auto& gaugeCanvas = gauge.AddComponent<ink::Canvas>();
    gaugeCanvas.worldSpace = true;
    gaugeCanvas.sortOrder = -1;  // under the screens' interface
    const ink::Vec2 window{kGaugeWindow.x + kGaugeWindow.w / 2 - kArtWidth / 2,
                           kArtHeight / 2 - (kGaugeWindow.y + kGaugeWindow.h / 2)};
    gauge.transform().SetLocalPosition({window * unit, 0});
    gauge.AddComponent<ink::UIRect>().size = {kGaugeWindow.w * unit, kGaugeWindow.h * unit};
    auto& fill = gauge.AddComponent<ink::Image>();
    fill.fillMethod = ink::Image::FillMethod::Horizontal;
    fill.fillOrigin = ink::Image::kOriginLeft;
    fill.fillAmount = 0;
    fill.color = {0, 0, 0, 0};

    auto& manager = machine.AddComponent<InkMachineManager>();
    manager.InkPointer = &tip.transform();
    manager.InkFill = &fill;
    manager.GM = &gm;
    gm.InkManager = &manager;
    refs.sm->InkMachine = &machine;
    // Shown only in ink machine mode.
    machine.SetActive(false);
}

}  // namespace game
