#include "tests/scenarios/maker/ScenarioMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>

#include "engine/app/ComposeRuntime.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/UIRect.h"
#include "game/Scene/GameScene.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "tests/support/ShippedContent.h"

namespace scenario {

namespace {

constexpr double kFrame = 1.0 / 60.0;  // the headless runner's frame

std::string TimeText(double t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", t);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::filesystem::path FreshFolder(const std::string& name)
{
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("scenario-maker-" + ink::SafeFileStem(name) + "-" +
                                                         std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

std::string Pixel(ink::Vec2 r)
{
    return std::to_string(static_cast<long>(std::lround(r.x))) + " " +
           std::to_string(static_cast<long>(std::lround(r.y)));
}

Maker::Maker(const std::string& name, const std::vector<std::string>& about,
             const std::vector<std::string>& seeds, ink::Vec2 screen, const std::vector<std::string>& before)
    : name_(name), data_(FreshFolder(name))
{
    for (const auto& line : about) text_ += "# " + line + "\n";
    text_ += "# Written by tests/scenarios/maker (scenario_maker); regenerate it there, do not edit.\n";
    std::string seedText;
    for (const auto& s : seeds) seedText += "seed " + s + "\n";
    text_ += seedText + "\n";

    start_ = *ink::DateTime::ParseIsoUtc(kClockStart);
    runtime_ = std::make_unique<ink::Runtime>(screen);
    ink::ComposeRuntime(*runtime_);
    // The services and the scene the desktop game installs for a headless run (app/main.cpp).
    ink::DesktopServices::Options options;
    options.dataFolder = data_;
    options.silentAudio = true;
    options.clockStart = start_;
    options.ads = ink::DesktopAdSettings(true);
    services_ = std::make_unique<ink::DesktopServices>(*runtime_, std::move(options));
    clock_ = dynamic_cast<ink::ManualClock*>(runtime_->services().clock);
    std::string storeText;
    for (const auto& s : before) storeText += "seed " + s + "\n";
    if (!(storeText + seedText).empty()) {
        ink::InputScript seeded = ink::InputScript::Parse(storeText + seedText, name_);
        ink::ApplySeeds(seeded.seeds(), *runtime_->services().prefs);
    }
    runtime_->services().content = &inktest::ShippedPack();
    runtime_->scene().SetBuilder([](ink::Scene& s) {
        const game::SceneContent& content = game::LoadSceneContent(inktest::ShippedPack());
        game::BuildGameScene(s, content, content.web);
    });
    runtime_->scene().Load();
}

Maker::~Maker()
{
    runtime_->scene().DestroyAll();
    services_.reset();
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
}

game::GameManager& Maker::gm()
{
    if (!game::GameManager::instance) throw MakerError(name_ + ": no game controller");
    return *game::GameManager::instance;
}

game::ScreenManager& Maker::sm()
{
    return *gm().SM;
}

void Maker::Comment(const std::string& text)
{
    text_ += "# " + text + "\n";
}

void Maker::Queue(const std::string& line)
{
    // Parsed alone, with its own time: the same events the runner expands from the whole file.
    queued_.push_back(ink::InputScript::Parse(line + "\n", name_));
}

void Maker::At(double t, const std::string& action, const std::string& comment)
{
    if (t + 1e-9 < time_)
        throw MakerError(name_ + ": a line at " + TimeText(t) + " s comes after " + TimeText(time_) + " s");
    std::string line = "at " + TimeText(t) + " " + action;
    Queue(line);
    if (!comment.empty()) {
        const std::size_t pad = line.size() < 38 ? 40 - line.size() : 2;
        line += std::string(pad, ' ') + "# " + comment;
    }
    text_ += line + "\n";
}

void Maker::Tap(double t, ink::Vec2 reference, const std::string& comment)
{
    At(t, "tap " + Pixel(reference), comment);
}

void Maker::Expect(double t, const std::string& what, const std::string& value, const std::string& comment)
{
    const bool quote = value.empty() || value.find('#') != std::string::npos || value.front() == ' ' ||
                       value.back() == ' ' || value.find("  ") != std::string::npos;
    At(t, "expect " + what + " " + (quote ? "\"" + value + "\"" : value), comment);
}

void Maker::TapObject(double t, const std::string& name, const std::string& comment)
{
    Tap(t, ObjectPoint(t, name), comment.empty() ? name : comment);
}

ink::Vec2 Maker::ObjectPoint(double t, const std::string& name)
{
    PlayUntil(t);
    // The first element of that name that is on screen (dialogues share button names).
    std::function<ink::SceneObject*(ink::SceneObject&)> find = [&](ink::SceneObject& o) -> ink::SceneObject* {
        if (!o.activeInHierarchy()) return nullptr;
        if (o.name() == name && o.GetComponent<ink::UIRect>()) return &o;
        for (ink::SceneObject* child : o.children())
            if (ink::SceneObject* hit = find(*child)) return hit;
        return nullptr;
    };
    ink::SceneObject* target = nullptr;
    for (ink::SceneObject* root : runtime_->scene().roots())
        if (!target && root->name() == "Canvas") target = find(*root);
    auto* rect = target ? target->GetComponent<ink::UIRect>() : nullptr;
    if (!rect)
        throw MakerError(name_ + ": nothing called " + name + " is on screen at " + TimeText(t) + " s");
    return ReferenceOfElement(*rect);
}

ink::Vec2 Maker::ReferenceOfElement(const ink::UIRect& rect) const
{
    auto c = rect.WorldCorners();
    const ink::Vec2 screen = runtime_->CanvasToScreen((c[0] + c[2]) * 0.5f);
    const ink::Vec2 half = ink::Runtime::kCanvasReference * 0.5f;
    const ink::Vec2 canvasPoint = runtime_->ScreenToCanvas(screen);
    return {canvasPoint.x + half.x, half.y - canvasPoint.y};
}

ink::Vec2 Maker::ToScreen(ink::Vec2 ref) const
{
    const ink::Vec2 half = ink::Runtime::kCanvasReference * 0.5f;
    return runtime_->CanvasToScreen({ref.x - half.x, half.y - ref.y});
}

ink::Vec2 Maker::ReferenceOfWorld(ink::Vec2 world) const
{
    const ink::Vec2 screen = ink::Camera::Main(runtime_->scene())->WorldToScreen(world);
    const ink::Vec2 canvas = runtime_->ScreenToCanvas(screen);
    const ink::Vec2 half = ink::Runtime::kCanvasReference * 0.5f;
    return {canvas.x + half.x, half.y - canvas.y};
}

ink::SceneObject* Maker::SmallestPartAt(ink::Vec2 world)
{
    ink::SceneObject* best = nullptr;
    float bestArea = 0;
    for (auto* hit : ink::PhysicsWorld::Of(*runtime_).OverlapPointAll(world)) {
        ink::SceneObject& obj = hit->gameObject();
        auto* r = obj.GetComponent<ink::Renderer>();
        if (!obj.CompareTag("Tattoo") || !r) continue;
        const ink::Rect b = r->bounds();
        if (!best || b.w * b.h < bestArea) best = &obj, bestArea = b.w * b.h;
    }
    return best;
}

std::optional<ink::Vec2> Maker::PartPoint(int index)
{
    game::GameManager& g = gm();
    ink::SceneObject* part = g.CurrentTattooParts.at(index).get();
    auto* renderer = dynamic_cast<ink::MeshRenderer*>(g.CurrentTattooPartsRenderer.at(index).get());
    if (!part || !renderer) return std::nullopt;
    ink::Camera& camera = *ink::Camera::Main(runtime_->scene());
    // The part the hit test would pick at a reference pixel.
    auto picked = [&](ink::Vec2 ref) { return SmallestPartAt(camera.ScreenToWorld(ToScreen(ref))); };
    // A whole pixel over the part whose ring of neighbours kReach pixels out is the part too, so a
    // tap a pixel or two off (the runner's window is half the canvas) still lands. The part's
    // largest triangles are tried first.
    constexpr int kReach = 3;
    const auto& m = renderer->mesh;
    const ink::Affine2& toWorld = renderer->transform().LocalToWorld();
    std::vector<std::pair<float, ink::Vec2>> candidates;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const ink::Vec2 a = toWorld.Apply(m.positions[m.indices[t]]);
        const ink::Vec2 b = toWorld.Apply(m.positions[m.indices[t + 1]]);
        const ink::Vec2 c = toWorld.Apply(m.positions[m.indices[t + 2]]);
        const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        candidates.push_back({area, (a + b + c) / 3});
    }
    std::sort(candidates.begin(), candidates.end(), [](auto& l, auto& r) { return l.first > r.first; });
    for (const auto& [area, world] : candidates) {
        const ink::Vec2 ref = ReferenceOfWorld(world);
        const ink::Vec2 pixel{std::round(ref.x), std::round(ref.y)};
        bool holds = !ink::PointerSystem::Of(*runtime_).IsPointerOverInterface(ToScreen(pixel));
        for (int dx = -kReach; dx <= kReach && holds; dx += kReach)
            for (int dy = -kReach; dy <= kReach && holds; dy += kReach)
                holds = picked(pixel + ink::Vec2{float(dx), float(dy)}) == part;
        if (holds) return pixel;
    }
    return std::nullopt;
}

void Maker::TapPart(double t, int index, const std::string& comment)
{
    PlayUntil(t);
    std::optional<ink::Vec2> at = PartPoint(index);
    if (!at) throw MakerError(name_ + ": part " + std::to_string(index) + " has no point a tap can hold");
    Tap(t, *at, comment.empty() ? "part " + std::to_string(index) : comment);
}

double Maker::AimInkMachine(double t, int index)
{
    PlayUntil(t);
    const std::optional<ink::Vec2> target = PartPoint(index);
    if (!target)
        throw MakerError(name_ + ": part " + std::to_string(index) + " has no point the tip can aim at");
    game::InkMachineManager& machine = *gm().InkManager;
    ink::SceneObject* part = gm().CurrentTattooParts.at(index).get();
    // The part the machine colours: the one under its tip.
    auto underTip = [&] { return SmallestPartAt(machine.InkPointer->position().xy()); };
    // A drag moves the machine by the finger's way less the drag threshold: the end goes that
    // much further.
    const float threshold = ink::PointerSystem::kReferenceDragThreshold;
    const std::string what = "the ink machine's tip to part " + std::to_string(index);
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (underTip() == part) return time_;
        const ink::Vec2 tip = ReferenceOfWorld(machine.InkPointer->position().xy());
        // Held by its body, halfway between its middle and its tip, where no control lies over it.
        ink::Vec2 grip = ReferenceOfWorld(machine.transform().position().xy());
        for (float k : {0.0f, 0.25f, 0.5f}) {
            const ink::Vec2 g = grip + (tip - grip) * k;
            if (!ink::PointerSystem::Of(*runtime_).IsPointerOverInterface(ToScreen(g))) {
                grip = g;
                break;
            }
        }
        const ink::Vec2 way = *target - tip;
        const float needed = way.Length();
        if (needed < 0.5f) return time_;
        // The finger moves in even steps, one a frame; the drag begins at the first step that is
        // past the threshold, and what the finger went until then is lost.
        constexpr int kSteps = 15;  // 0.25 s of frames
        float length = needed + threshold;
        for (int i = 0; i < 8; ++i) {
            const float step = length / kSteps;
            length = needed + (std::floor(threshold / step) + 1) * step;
        }
        const ink::Vec2 end = grip + way * (length / needed);
        At(time_, "drag " + Pixel(grip) + " " + Pixel(end) + " 0.25", attempt ? "again: " + what : what);
        PlayUntil(time_ + 0.4);
    }
    if (underTip() != part) throw MakerError(name_ + ": could not bring " + what);
    return time_;
}

void Maker::Frame()
{
    if (clock_) clock_->Set(start_.AddSeconds(time_));
    ink::Input& in = ink::Input::Of(*runtime_);
    for (ink::InputScript& script : queued_) {
        for (const ink::ScriptEvent& e : script.TakeDue(time_)) {
            const ink::Vec2 p = ToScreen(e.position);
            switch (e.kind) {
                case ink::ScriptEvent::Kind::Down:
                    in.PushTouchDown(e.finger, p);
                    break;
                case ink::ScriptEvent::Kind::Move:
                    in.PushTouchMove(e.finger, p);
                    break;
                case ink::ScriptEvent::Kind::Up:
                    in.PushTouchUp(e.finger, p);
                    break;
                case ink::ScriptEvent::Kind::Back:
                    in.PushBackKey();
                    break;
                case ink::ScriptEvent::Kind::Expect:
                    due_.push_back({script.expectation(e), 0});
                    break;
                case ink::ScriptEvent::Kind::Background:
                    runtime_->lifecycle().EnterBackground();
                    break;
                case ink::ScriptEvent::Kind::Foreground:
                    runtime_->lifecycle().EnterForeground();
                    break;
                case ink::ScriptEvent::Kind::LowMemory:
                    runtime_->lifecycle().LowMemory();
                    break;
                case ink::ScriptEvent::Kind::ContextLost:  // nothing is drawn here
                case ink::ScriptEvent::Kind::Screenshot:
                case ink::ScriptEvent::Kind::Quit:
                    break;
            }
        }
    }
    // As the runner does: in the background no frame is stepped.
    if (!runtime_->lifecycle().inBackground()) runtime_->Step(static_cast<float>(kFrame));
    ++frame_;
    time_ = static_cast<double>(frame_) * kFrame;
    for (const auto& [expectation, unused] : due_)
        if (auto failure = ink::CheckExpectation(expectation, runtime_->queries()))
            throw MakerError(name_ + ": the script would fail: " + *failure);
    due_.clear();
}

void Maker::PlayUntil(double t)
{
    while (time_ < t - 1e-9) Frame();
}

}  // namespace scenario
