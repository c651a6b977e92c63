/*
 * Runs the game in-process on harness-owned services and plays it by queuing touches and stepping
 * fixed-length frames. The constructors funnel into the one taking a Run, which seeds the
 * preference store and then calls Start to build the runtime and load the scene. Finger calls only
 * queue input, while the larger gestures step the runtime after each push so that every phase gets
 * its own frame. Store, clock and analytics outlive a runtime, whereas Start and Stop create and
 * destroy the runtime and ads. The game's statics are process-wide, so harnesses must not overlap.
 */
#include "tests/game/support/GameHarness.h"

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/UIRect.h"
#include "game/Scene/GameScene.h"
#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/DragManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/PrefKeys.h"

namespace gametest {

using namespace game;

// Statics outlive the runtime, so Start calls this before building one and the destructor calls it
// again; otherwise a mode or drag flag left by one run would leak into the next.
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
    DragManager::IsDragging = false;
    AdsManager::ResetStatics();
}

ink::ads::AdSettings GameHarness::LockstepAds()
{
    ink::ads::AdSettings settings;
    settings.lockstep = true;
    return settings;
}

GameHarness::GameHarness(const SceneContent& content, bool tutorial, ink::Vec2 screen,
                         ink::PreferenceStore* store)
    : GameHarness(content, Run{.prefs = store, .tutorial = tutorial, .screen = screen})
{
}

GameHarness::GameHarness(const SceneContent& content, Run run)
    : tutorial_(run.tutorial),
      tutorialCompleted_(run.tutorialCompleted),
      screen_(run.screen),
      adSettings_(std::move(run.ads)),
      setup_(std::move(run.setup)),
      content_(std::make_shared<const SceneContent>(content))
{
    // A null pointer keeps the harness's own store. A given store is not owned and has to outlive
    // the harness.
    if (run.prefs) store_ = run.prefs;
    if (!run.firstStart) {
        // Only missing keys are filled, so a store that already carries a login mode keeps its
        // identity untouched. The guest ID is written only together with the mode.
        if (!store_->HasKey(PrefKeys::LoginMode)) {
            store_->SetString(PrefKeys::LoginMode, "Guest");
            store_->SetString(PrefKeys::MyGuestID, kGuestId);
        }
        if (!store_->HasKey(PrefKeys::ClientIndicator)) store_->SetInt(PrefKeys::ClientIndicator, 2);
    }
    // This mark is independent of firstStart, which is why the FirstStart constructor also has to
    // turn tutorialCompleted off. An existing value, such as a half-finished tutorial, is kept.
    if (run.tutorialCompleted && !store_->HasKey(PrefKeys::Tutorial))
        store_->SetString(PrefKeys::Tutorial, PrefKeys::TutorialComplete);
    Start();
}

GameHarness::GameHarness(const SceneContent& content, FirstStart, ink::PreferenceStore* store)
    : GameHarness(content, Run{.prefs = store, .firstStart = true, .tutorialCompleted = false})
{
}

void GameHarness::Start()
{
    ResetGameStatics();
    runtime_ = std::make_unique<ink::Runtime>(screen_);
    runtime_->services().prefs = store_;
    runtime_->services().analytics = &analytics_;
    runtime_->services().clock = &clock_;
    // Runs after the default services are set, so it can replace them, and before the ads are
    // built on this runtime. The ads pointer is assigned afterwards and therefore always ends up
    // being the harness's.
    if (setup_) setup_(*runtime_);
    ads_ = std::make_unique<ink::ads::SimulatedAds>(*runtime_, adSettings_);
    runtime_->services().ads = ads_.get();
    // The builder captures its own shared pointer, so it keeps the content alive without reaching
    // back into the harness.
    auto c = content_;
    runtime_->scene().SetBuilder([c](ink::Scene& s) { BuildGameScene(s, *c); });
    runtime_->scene().Load();
    Step();
    // Scene start opens the title outside the tutorial; a tutorial test plays on from here as if
    // the tutorial were running.
    if (tutorialCompleted_) ScreenManager::IsTutorial = tutorial_;
}

void GameHarness::Stop()
{
    // Makes a second Stop do nothing, for instance when the destructor follows an earlier one.
    if (!runtime_) return;
    // The scene goes first, then the ad networks (their thread is joined), then the runtime whose
    // dispatcher they posted into.
    runtime_->scene().DestroyAll();
    ads_.reset();
    runtime_.reset();
}

void GameHarness::Restart()
{
    Stop();
    Start();
}

GameHarness::~GameHarness()
{
    Stop();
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
    // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s (0.6 of a frame) gives one,
    // and 0.005 s (0.3) gives none.
    Step(static_cast<int>(seconds / kFrame + 0.5f));
}

void GameHarness::PressWorld(ink::Vec2 world, int fingerId)
{
    ink::Vec2 screen = ink::Camera::Main(scene())->WorldToScreen(world);
    ink::Input::Of(*runtime_).PushTouchDown(fingerId, screen);
    Step();
}

void GameHarness::Release(int fingerId)
{
    // The finger is lifted where it was last recorded, so a release after moves doesn't jump back
    // to the point first pressed.
    const auto& touches = ink::Input::Of(*runtime_).touches();
    ink::Vec2 at;
    for (const auto& t : touches)
        if (t.fingerId == fingerId) at = t.position;
    ink::Input::Of(*runtime_).PushTouchUp(fingerId, at);
    Step();
}

void GameHarness::FingerDown(int fingerId, ink::Vec2 screen)
{
    ink::Input::Of(*runtime_).PushTouchDown(fingerId, screen);
}
void GameHarness::FingerMove(int fingerId, ink::Vec2 screen)
{
    ink::Input::Of(*runtime_).PushTouchMove(fingerId, screen);
}
void GameHarness::FingerUp(int fingerId, ink::Vec2 screen)
{
    ink::Input::Of(*runtime_).PushTouchUp(fingerId, screen);
}

ink::Vec2 GameHarness::ScreenOf(ink::Vec2 world)
{
    return ink::Camera::Main(scene())->WorldToScreen(world);
}

void GameHarness::DragWorld(ink::Vec2 from, ink::Vec2 to, int steps)
{
    FingerDown(0, ScreenOf(from));
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Each point is converted anew, so the drag stays on its world path even if the camera
        // moves meanwhile. The last move has factor 1 and lands on `to` before the finger lifts;
        // 20 steps take 22 frames in all.
        FingerMove(0, ScreenOf(from + (to - from) * (static_cast<float>(i) / steps)));
        Step();
    }
    FingerUp(0, ScreenOf(to));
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
    // Corners 0 and 2 are diagonal opposites, so their average is the centre even when the
    // rectangle is rotated.
    ink::Vec2 centre = (c[0] + c[2]) * 0.5f;
    ink::Vec2 screen = runtime_->CanvasToScreen(centre);
    ink::Input::Of(*runtime_).PushTouchDown(0, screen);
    Step();
    ink::Input::Of(*runtime_).PushTouchUp(0, screen);
    Step();
}

void GameHarness::Swipe(ink::Vec2 from, ink::Vec2 to, int frames)
{
    ink::Input::Of(*runtime_).PushTouchDown(0, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        ink::Input::Of(*runtime_).PushTouchMove(0, from + (to - from) * (static_cast<float>(i) / frames));
        Step();
    }
    ink::Input::Of(*runtime_).PushTouchUp(0, to);
    Step();
}

void GameHarness::BackKey()
{
    ink::Input::Of(*runtime_).PushBackKey();
    Step();
}

void GameHarness::Reload()
{
    scene().RequestReload();
    // The first frame carries out the requested reload and the second runs the new scene. Unlike
    // Restart, this leaves the statics and the runtime in place.
    Step(2);
}

void GameHarness::OpenClientList()
{
    sm().OnClienteleModeSelect(false);
    Step();
}

void GameHarness::ChooseClient(int level)
{
    // Pages hold six tiles and both indices are zero-based: level 8 is page 1, tile 1, while level
    // 6 is page 0, tile 5. Page 0 is not loaded again, so the list must already be showing it.
    const int page = (level - 1) / 6;
    if (page != 0) gm().LoadClients(page);
    TapUI(gm().ClientTemplates.at((level - 1) % 6)->gameObject());
    Step();
}

void GameHarness::OpenPlacement(int level)
{
    OpenClientList();
    ChooseClient(level);
    TapUI(*sm().OkButton);  // the design request has been read
}

void GameHarness::OpenClient(int level)
{
    OpenPlacement(level);
    // The order matters: OpenPlacement has already dismissed the design request, and the same OK
    // button serves the colour request only once the placement is confirmed.
    sm().ConfirmPlacement();
    Step(3);                // the colourable-part check waits for a physics step
    TapUI(*sm().OkButton);  // and the colour request
}

ink::Vec2 GameHarness::PartCentre(int partIndex)
{
    // This is the centre of the bounding box, which can fall outside an irregular part or on a
    // smaller part within it. Use PointOnPart for a point to tap.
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
        // A triangle's centroid lies inside it, so each candidate is on the part itself: (0,0),
        // (3,0), (0,3) gives (1,1).
        ink::Vec2 local =
            (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) / 3;
        ink::Vec2 world = toWorld.Apply(local);
        // The same choice the game makes: the smallest tagged part under the point.
        ink::SceneObject* best = nullptr;
        float bestArea = 0;
        for (auto* hit : ink::PhysicsWorld::Of(*runtime_).OverlapPointAll(world)) {
            ink::SceneObject& obj = hit->gameObject();
            if (!obj.CompareTag("Tattoo")) continue;
            auto b = obj.GetComponent<ink::Renderer>()->bounds();
            // Size means bounding-box area, not mesh area: a 10 x 10 part beats a 30 x 30 one
            // around it, 100 against 900. On a tie the first hit stays.
            if (!best || b.w * b.h < bestArea) best = &obj, bestArea = b.w * b.h;
        }
        ink::Vec2 screen = ink::Camera::Main(scene())->WorldToScreen(world);
        // A point under the interface is rejected because the touch would go there instead. The
        // answer thus holds for the current camera view and open screens, so ask again after
        // either changes.
        if (best == part && !ink::PointerSystem::Of(*runtime_).IsPointerOverInterface(screen)) return world;
    }
    throw std::runtime_error("no tappable point on part " + std::to_string(partIndex));
}

}  // namespace gametest
