#include "engine/app/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/app/InputScript.h"
#include "engine/app/Letterbox.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Offscreen.h"

namespace ink {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr int kMouseFinger = 0;

// Finger ids handed to Input: the mouse and the two-finger stand-ins use 0 and 1; real touches
// take the smallest free id.
class FingerIds
{
  public:
    int Acquire(SDL_FingerID sdl)
    {
        int id = 0;
        while (used_.count(id)) ++id;
        used_.insert(id);
        map_[sdl] = id;
        return id;
    }
    std::optional<int> Find(SDL_FingerID sdl) const
    {
        auto it = map_.find(sdl);
        return it == map_.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void Release(SDL_FingerID sdl)
    {
        if (auto it = map_.find(sdl); it != map_.end()) {
            used_.erase(it->second);
            map_.erase(it);
        }
    }
    void Reserve(int id) { used_.insert(id); }
    void Free(int id) { used_.erase(id); }
    bool InUse(int id) const { return used_.count(id) > 0; }

  private:
    std::set<int> used_;
    std::unordered_map<SDL_FingerID, int> map_;
};

class Runner
{
  public:
    Runner(const DesktopOptions& options, SDL_Renderer* renderer, DrawContext& context, SDL_Window* window)
        : opt_(options), renderer_(renderer), context_(context), window_(window)
    {
    }

    int Run(const GameSetup& setup, std::optional<InputScript> script);

  private:
    void UpdateViewport();
    Vec2 WindowToScreen(float wx, float wy) const;
    Vec2 ReferenceToScreen(Vec2 ref) const;
    Vec2 FingerToScreen(float nx, float ny) const;
    void PollEvents();
    void ApplyScript(double t);
    void UpdatePinchStandIn();
    void DrawFrame();
    bool Screenshot(const std::string& path);
    std::string ScreenshotPathInDataDir() const;

    const DesktopOptions& opt_;
    SDL_Renderer* renderer_;
    DrawContext& context_;
    SDL_Window* window_;
    std::unique_ptr<Runtime> runtime_;
    std::optional<InputScript> script_;
    SDL_Rect viewport_{0, 0, 0, 0};
    FingerIds fingers_;
    double time_ = 0;
    bool quit_ = false;
    std::vector<std::string> pendingShots_;
    bool screenshotFailed_ = false;
    SDL_Rect clearedFor_{0, 0, 0, 0};  // the viewport the window was last cleared around

    bool mouseDown_ = false;
    struct
    {
        bool active = false;
        Vec2 anchor;
        float radius = 0;
    } turn_;
    struct
    {
        bool active = false;
        Vec2 centre;
        float distance = 0, target = 0;
        double lastWheel = 0;
        int framesSinceDown = 0;
    } pinch_;
};

void Runner::UpdateViewport()
{
    int w = opt_.width, h = opt_.height;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        w = opt_.width;
        h = opt_.height;
    }
    viewport_ = LetterboxViewport(w, h);
    if (runtime_) runtime_->SetScreenSize({float(viewport_.w), float(viewport_.h)});
}

Vec2 Runner::WindowToScreen(float wx, float wy) const
{
    float sx = 1, sy = 1;
    if (window_) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ww > 0 && wh > 0) {
            sx = float(ow) / ww;
            sy = float(oh) / wh;
        }
    }
    return {wx * sx - viewport_.x, wy * sy - viewport_.y};
}

Vec2 Runner::FingerToScreen(float nx, float ny) const
{
    // Touch positions are normalised to the window.
    int ww = opt_.width, wh = opt_.height;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return WindowToScreen(nx * ww, ny * wh);
}

Vec2 Runner::ReferenceToScreen(Vec2 ref) const
{
    Vec2 half = Runtime::kCanvasReference * 0.5f;
    return runtime_->CanvasToScreen({ref.x - half.x, half.y - ref.y});
}

void Runner::ApplyScript(double t)
{
    if (!script_) return;
    Input& in = runtime_->input();
    for (const ScriptEvent& e : script_->TakeDue(t)) {
        Vec2 p = ReferenceToScreen(e.position);
        switch (e.kind) {
            case ScriptEvent::Kind::Down:
                in.PushTouchDown(e.finger, p);
                break;
            case ScriptEvent::Kind::Move:
                in.PushTouchMove(e.finger, p);
                break;
            case ScriptEvent::Kind::Up:
                in.PushTouchUp(e.finger, p);
                break;
            case ScriptEvent::Kind::Back:
                in.PushBackKey();
                break;
            case ScriptEvent::Kind::Screenshot:
                pendingShots_.push_back(e.file);
                break;
            case ScriptEvent::Kind::Quit:
                quit_ = true;
                break;
        }
    }
}

void Runner::PollEvents()
{
    Input& in = runtime_->input();
    float canvasPx = runtime_->CanvasScale();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
                break;
            case SDL_RENDER_TARGETS_RESET:  // kept drawings' textures lost their pixels
            case SDL_RENDER_DEVICE_RESET:
                context_.DropRetained();
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.PushBackKey();
                if (e.key.keysym.sym == SDLK_F12) pendingShots_.push_back(ScreenshotPathInDataDir());
                break;
            case SDL_MOUSEBUTTONDOWN: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Vec2 p = WindowToScreen(float(e.button.x), float(e.button.y));
                if (pinch_.active || fingers_.InUse(kMouseFinger)) break;
                if (SDL_GetModState() & KMOD_CTRL) {
                    // Ctrl+drag: two fingers around the press point that turn as the mouse moves sideways.
                    turn_.active = true;
                    turn_.anchor = p;
                    turn_.radius = 150 * canvasPx;
                    fingers_.Reserve(0);
                    fingers_.Reserve(1);
                    in.PushTouchDown(0, p - Vec2{turn_.radius, 0});
                    in.PushTouchDown(1, p + Vec2{turn_.radius, 0});
                } else {
                    mouseDown_ = true;
                    fingers_.Reserve(kMouseFinger);
                    in.PushTouchDown(kMouseFinger, p);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Vec2 p = WindowToScreen(float(e.motion.x), float(e.motion.y));
                if (mouseDown_) in.PushTouchMove(kMouseFinger, p);
                if (turn_.active) {
                    float a = DegToRad((p.x - turn_.anchor.x) / canvasPx * 0.5f);
                    Vec2 d{std::cos(a) * turn_.radius, std::sin(a) * turn_.radius};
                    in.PushTouchMove(0, turn_.anchor - d);
                    in.PushTouchMove(1, turn_.anchor + d);
                }
                break;
            }
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Vec2 p = WindowToScreen(float(e.button.x), float(e.button.y));
                if (mouseDown_) {
                    mouseDown_ = false;
                    in.PushTouchUp(kMouseFinger, p);
                    fingers_.Free(kMouseFinger);
                }
                if (turn_.active) {
                    turn_.active = false;
                    float a = DegToRad((p.x - turn_.anchor.x) / canvasPx * 0.5f);
                    Vec2 d{std::cos(a) * turn_.radius, std::sin(a) * turn_.radius};
                    in.PushTouchUp(0, turn_.anchor - d);
                    in.PushTouchUp(1, turn_.anchor + d);
                    fingers_.Free(0);
                    fingers_.Free(1);
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
                if (!pinch_.active) {
                    if (fingers_.InUse(0) || fingers_.InUse(1)) break;
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    pinch_.active = true;
                    pinch_.centre = WindowToScreen(float(mx), float(my));
                    pinch_.distance = pinch_.target = 300 * canvasPx;
                    pinch_.framesSinceDown = 0;
                    fingers_.Reserve(0);
                    fingers_.Reserve(1);
                    in.PushTouchDown(0, pinch_.centre - Vec2{pinch_.distance / 2, 0});
                    in.PushTouchDown(1, pinch_.centre + Vec2{pinch_.distance / 2, 0});
                }
                float y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y);
                pinch_.target = std::clamp(pinch_.target * std::pow(1.1f, y), 20 * canvasPx, 3000 * canvasPx);
                pinch_.lastWheel = time_;
                break;
            }
            case SDL_FINGERDOWN: {
                int id = fingers_.Acquire(e.tfinger.fingerId);
                in.PushTouchDown(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION:
                if (auto id = fingers_.Find(e.tfinger.fingerId))
                    in.PushTouchMove(*id, FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (auto id = fingers_.Find(e.tfinger.fingerId)) {
                    in.PushTouchUp(*id, FingerToScreen(e.tfinger.x, e.tfinger.y));
                    fingers_.Release(e.tfinger.fingerId);
                }
                break;
            default:
                break;
        }
    }
}

void Runner::UpdatePinchStandIn()
{
    if (!pinch_.active) return;
    Input& in = runtime_->input();
    // The fingers go down one frame before they move, so the gesture sees its start distance.
    if (++pinch_.framesSinceDown < 2) return;
    if (pinch_.distance != pinch_.target) {
        pinch_.distance = pinch_.target;
        in.PushTouchMove(0, pinch_.centre - Vec2{pinch_.distance / 2, 0});
        in.PushTouchMove(1, pinch_.centre + Vec2{pinch_.distance / 2, 0});
    } else if (time_ - pinch_.lastWheel > 0.25) {
        in.PushTouchUp(0, pinch_.centre - Vec2{pinch_.distance / 2, 0});
        in.PushTouchUp(1, pinch_.centre + Vec2{pinch_.distance / 2, 0});
        fingers_.Free(0);
        fingers_.Free(1);
        pinch_.active = false;
    }
}

void Runner::DrawFrame()
{
    // The software renderer's window surface keeps the last frame: the bars around the game are
    // cleared only for a new viewport and the draw context draws what changed. A back buffer is
    // cleared every frame; the draw context then copies the frame it keeps in a texture.
    if (!SDL_RectEquals(&viewport_, &clearedFor_) || context_.drawsThroughFrameTexture()) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        clearedFor_ = viewport_;
    }
    SDL_RenderSetViewport(renderer_, &viewport_);
    context_.DrawScene(*runtime_);
}

bool Runner::Screenshot(const std::string& path)
{
    PixelData px = ReadViewportPixels(renderer_);
    if (px.width == 0) {
        std::fprintf(stderr, "cannot read the frame for %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    if (!WritePng(path, px)) {
        std::fprintf(stderr, "cannot write screenshot %s\n", path.c_str());
        return false;
    }
    Log::Info("screenshot written: " + path);
    return true;
}

std::string Runner::ScreenshotPathInDataDir() const
{
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = (std::filesystem::path(opt_.dataDir) / (std::string("screenshot-") + stamp)).string();
    std::string path = base + ".png";
    for (int i = 2; std::filesystem::exists(path); ++i) path = base + "-" + std::to_string(i) + ".png";
    return path;
}

int Runner::Run(const GameSetup& setup, std::optional<InputScript> script)
{
    script_ = std::move(script);
    UpdateViewport();
    runtime_ = std::make_unique<Runtime>(Vec2{float(viewport_.w), float(viewport_.h)});
    auto services = std::make_unique<ServiceHolder>();
    // Scene first (its destruction hooks may still use the services), then the services, then
    // the runtime they post into.
    struct Teardown
    {
        std::unique_ptr<Runtime>& runtime;
        std::unique_ptr<ServiceHolder>& services;
        ~Teardown()
        {
            runtime->scene().DestroyAll();
            services.reset();
            runtime.reset();
        }
    } teardown{runtime_, services};
    try {
        if (setup) setup(*runtime_, opt_, *services);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game setup failed: %s\n", e.what());
        return 1;
    }
    if (runtime_->scene().loadCount() == 0) runtime_->scene().Load();

    Uint64 last = SDL_GetPerformanceCounter();
    long frame = 0;
    while (!quit_ && !runtime_->quitRequested()) {
        if (opt_.frames > 0 && frame >= opt_.frames) break;
        // Headless without --frames: one frame, or until the script has played out.
        if (opt_.headless && opt_.frames < 0 && frame >= 1 && (!script_ || script_->finished())) break;
        double dt = kHeadlessFrame;
        if (!opt_.headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = frame == 0
                     ? kHeadlessFrame
                     : std::clamp(double(now - last) / double(SDL_GetPerformanceFrequency()), 0.0, 0.1);
            last = now;
            PollEvents();
        }
        ApplyScript(time_);
        UpdatePinchStandIn();
        runtime_->Step(float(dt));
        time_ += dt;
        DrawFrame();
        for (const auto& path : pendingShots_) screenshotFailed_ |= !Screenshot(path);
        pendingShots_.clear();
        if (!opt_.headless) SDL_RenderPresent(renderer_);
        ++frame;
    }
    int rc = 0;
    if (!opt_.screenshot.empty()) {
        // Drawn again without a step: the same picture as the last frame, still in the back buffer.
        DrawFrame();
        if (!Screenshot(opt_.screenshot)) rc = 1;
    }
    if (screenshotFailed_) rc = 1;
    return rc;
}

std::string ProgramName(int argc, char** argv)
{
    if (argc < 1 || !argv[0]) return "inkparlour";
    return std::filesystem::path(argv[0]).filename().string();
}

}  // namespace

int RunDesktop(int argc, char** argv, const GameSetup& setup)
{
    std::string program = ProgramName(argc, argv);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    ParsedOptions parsed = ParseDesktopOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), parsed.error.c_str());
        return 2;
    }
    DesktopOptions opt = parsed.options;
    if (opt.help) {
        std::fputs(DesktopUsage(program).c_str(), stdout);
        return 0;
    }
    std::optional<InputScript> script;
    if (!opt.inputScript.empty()) {
        try {
            script = InputScript::LoadFile(opt.inputScript);
        } catch (const InputScriptError& e) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
            return 2;
        }
    }

#if defined(__linux__) && !defined(__ANDROID__)
    // Without X11 or Wayland SDL would probe (and complain) before falling back to no window.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!opt.headless && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "no display available; use --headless\n");
        return 1;
    }
#endif
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(opt.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (opt.headless)
            std::fprintf(stderr, "%s: cannot start SDL: %s\n", program.c_str(), SDL_GetError());
        else
            std::fprintf(stderr, "no display available; use --headless\n");
        return 1;
    }
    struct SdlQuit
    {
        ~SdlQuit() { SDL_Quit(); }
    } sdlQuit;
    if (!opt.headless) {
        // With no display SDL falls back to its invisible drivers; only honour them when asked for.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (!driver || (invisible && !(asked && *asked))) {
            std::fprintf(stderr, "no display available; use --headless\n");
            return 1;
        }
    }

    if (opt.dataDir.empty()) {
        char* pref = SDL_GetPrefPath("InkParlour", "InkParlour");
        if (!pref) {
            std::fprintf(stderr, "%s: no user data folder (%s); pass --data-dir\n", program.c_str(),
                         SDL_GetError());
            return 1;
        }
        opt.dataDir = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    if (ec || !std::filesystem::is_directory(opt.dataDir)) {
        std::fprintf(stderr, "%s: cannot use data folder %s: %s\n", program.c_str(), opt.dataDir.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return 1;
    }

    if (opt.headless) {
        std::unique_ptr<OffscreenTarget> target;
        try {
            target = std::make_unique<OffscreenTarget>(opt.width, opt.height);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
            return 1;
        }
        Runner runner(opt, target->renderer(), target->context(), nullptr);
        return runner.Run(setup, std::move(script));
    }

    SDL_Window* window =
        SDL_CreateWindow("Ink Parlour", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "no display available; use --headless (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "%s: cannot create a renderer: %s\n", program.c_str(), SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    int rc;
    {
        DrawContext context(renderer);
        Runner runner(opt, renderer, context, window);
        rc = runner.Run(setup, std::move(script));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return rc;
}

}  // namespace ink
