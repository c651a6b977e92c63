#include "tests/game/support/GameHarness.h"

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRect.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"

namespace gametest {

using namespace game;

void ResetGameStatics()
{
    GameManager::CurrColor = {0, 0, 0, 1};
    GameManager::CurrMajorShade = MajorShades::Black;
    GameManager::CurrColorSyntax.clear();
    GameManager::CurrentColoringMode = GameManager::ColorMode::HandTouch;
    GameManager::LoginMode.clear();
    GameManager::IsOn = false;
    ScreenManager::CurrentScreen = ScreenManager::ScreenID::TitleScreen;
    ScreenManager::ZoomMultiplier = 0;
    ScreenManager::IsFreestyle = false;
    ScreenManager::IsTutorial = false;
    SpriteDragManager::IsDragging = false;
    PinchHandler::IsPinching = false;
}

GameHarness::GameHarness(const SceneContent& content, bool tutorial, ink::Vec2 screen)
    : content_(std::make_shared<const SceneContent>(content))
{
    ResetGameStatics();
    runtime_ = std::make_unique<ink::Runtime>(screen);
    runtime_->services().prefs = &prefs_;
    runtime_->services().analytics = &analytics_;
    auto c = content_;
    runtime_->scene().SetBuilder([c](ink::Scene& s) { BuildGameScene(s, *c); });
    runtime_->scene().Load();
    Step();
    // Scene start opens the title outside the tutorial; a tutorial test plays on from here as if
    // the tutorial were running.
    ScreenManager::IsTutorial = tutorial;
}

GameHarness::~GameHarness()
{
    runtime_.reset();
    ResetGameStatics();
}

GameManager& GameHarness::gm()
{
    return *GameManager::instance;
}
ScreenManager& GameHarness::sm()
{
    return *gm().SM;
}

void GameHarness::Step(int frames)
{
    for (int i = 0; i < frames; ++i) runtime_->Step(kFrame);
}

void GameHarness::Advance(float seconds)
{
    Step(static_cast<int>(seconds / kFrame + 0.5f));
}

void GameHarness::PressWorld(ink::Vec2 world, int fingerId)
{
    ink::Vec2 screen = ink::Camera::Main(scene())->WorldToScreen(world);
    runtime_->input().PushTouchDown(fingerId, screen);
    Step();
}

void GameHarness::Release(int fingerId)
{
    const auto& touches = runtime_->input().touches();
    ink::Vec2 at;
    for (const auto& t : touches)
        if (t.fingerId == fingerId) at = t.position;
    runtime_->input().PushTouchUp(fingerId, at);
    Step();
}

void GameHarness::TapWorld(ink::Vec2 world, int fingerId)
{
    PressWorld(world, fingerId);
    Release(fingerId);
}

void GameHarness::TapUI(ink::SceneObject& element)
{
    auto* rect = element.GetComponent<ink::UIRect>();
    if (!rect) throw std::invalid_argument(element.name() + " has no UIRect");
    auto c = rect->WorldCorners();
    ink::Vec2 centre = (c[0] + c[2]) * 0.5f;
    ink::Vec2 screen = runtime_->CanvasToScreen(centre);
    runtime_->input().PushTouchDown(0, screen);
    Step();
    runtime_->input().PushTouchUp(0, screen);
    Step();
}

void GameHarness::OpenClientList()
{
    sm().OnClienteleModeSelect(false);
    Step();
}

void GameHarness::ChooseClient(int level)
{
    const int page = (level - 1) / 6;
    if (page != 0) gm().LoadClients(page);
    TapUI(gm().ClientTemplates.at((level - 1) % 6)->gameObject());
    Step();
}

void GameHarness::OpenClient(int level)
{
    OpenClientList();
    ChooseClient(level);
    TapUI(*sm().OkButton);  // the design request has been read
    sm().ConfirmPlacement();
    Step(3);                // the colourable-part check waits for a physics step
    TapUI(*sm().OkButton);  // and the colour request
}

ink::Vec2 GameHarness::PartCentre(int partIndex)
{
    auto* renderer = gm().CurrentTattooPartsRenderer.at(partIndex).get();
    return renderer->bounds().Center();
}

}  // namespace gametest

namespace gametest {

ink::Vec2 GameHarness::PointOnPart(int partIndex)
{
    GameManager& g = gm();
    auto* renderer = dynamic_cast<ink::MeshRenderer*>(g.CurrentTattooPartsRenderer.at(partIndex).get());
    if (!renderer) throw std::invalid_argument("part has no mesh renderer");
    ink::SceneObject* part = g.CurrentTattooParts.at(partIndex).get();
    const auto& m = renderer->mesh;
    const ink::Affine2& toWorld = renderer->transform().LocalToWorld();
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        ink::Vec2 local =
            (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) / 3;
        ink::Vec2 world = toWorld.Apply(local);
        // The same choice the game makes: the smallest tagged part under the point.
        ink::SceneObject* best = nullptr;
        float bestArea = 0;
        for (auto* hit : runtime_->physics().OverlapPointAll(world)) {
            ink::SceneObject& obj = hit->gameObject();
            if (!obj.CompareTag("Tattoo")) continue;
            auto b = obj.GetComponent<ink::Renderer>()->bounds();
            if (!best || b.w * b.h < bestArea) best = &obj, bestArea = b.w * b.h;
        }
        ink::Vec2 screen = ink::Camera::Main(scene())->WorldToScreen(world);
        if (best == part && !runtime_->pointer().IsPointerOverInterface(screen)) return world;
    }
    throw std::runtime_error("no tappable point on part " + std::to_string(partIndex));
}

}  // namespace gametest
