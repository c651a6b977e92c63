#include "engine/app/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/ads/AdSettings.h"
#include "engine/app/ComposeRuntime.h"
#include "engine/app/DesktopInput.h"
#include "engine/app/ErrorScene.h"
#include "engine/app/FrameLog.h"
#include "engine/app/FrameTimes.h"
#include "engine/app/InputScript.h"
#include "engine/app/MemoryReport.h"
#include "engine/app/RendererChoice.h"
#include "engine/app/Viewport.h"
#include "engine/content/ContentPack.h"
#include "engine/content/PackFonts.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessMemory.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RetainedDraw.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/ScreenAnchor.h"

namespace ink {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

// The content pack, opened before the runtime; `failure` says why it could not be, for the
// content-failure screen.
struct LoadedContent
{
    std::shared_ptr<const ContentPack> pack;
    std::string failure;
};

// Opens the pack and hands its fonts to every text drawn from now on. A font that cannot be read
// makes the pack a failure too, but the other face is still used for the failure screen.
LoadedContent OpenContent(const std::string& path)
{
    LoadedContent loaded;
    try {
        loaded.pack = ContentPack::Open(path);
    } catch (const ContentError& e) {
        loaded.failure = e.what();
        Log::Error(loaded.failure);
        return loaded;
    }
    SetDefaultFonts(ReadPackFonts(*loaded.pack, &loaded.failure));
    if (!loaded.failure.empty()) Log::Error(loaded.failure);
    return loaded;
}

class Runner
{
  public:
    Runner(const DesktopOptions& options, SDL_Renderer* renderer, DrawContext& context, SDL_Window* window,
           const LoadedContent& content)
        : opt_(options), renderer_(renderer), context_(context), window_(window), content_(content)
    {
    }
    ~Runner()
    {
        if (overlayTexture_) SDL_DestroyTexture(overlayTexture_);
    }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    int Run(const GameSetup& setup, std::optional<InputScript> script);

  private:
    void UpdateViewport();
    Vec2 WindowToScreen(float wx, float wy) const;
    // A script's point (reference canvas pixels, y down) on the screen; a finger that went down on
    // an element the screen's shape moved keeps to that element until it lifts.
    Vec2 ScriptPointToScreen(int finger, Vec2 ref, bool down);
    Vec2 FingerToScreen(float nx, float ny) const;
    void PollEvents();
    void ApplyScript(double t);
    // Checks the expectations taken this frame; false (with the report printed) on the first failure.
    bool CheckExpectations();
    // The run ends: expectations not yet due are checked against the final state when the game or
    // the script quit, and reported as never reached when the frame limit cut the run short.
    bool CheckRemainingExpectations(bool quitting);
    // After a load: when the game's builder failed, its remains go and the error screen comes in.
    void ShowBuildFailure();
    // The app's lifecycle as SDL reports it on a phone (or a script acts it out). In the
    // background no frame is stepped or drawn.
    void EnterBackground();
    void EnterForeground();
    void LowMemory();
    // Every texture is made again from its source (text, images, stretched sprites, pictures).
    void ContextLost();
    // `whole`: this frame's picture is read (a screenshot, the game's capture), so it shows the
    // scene as it stands, however long the new screen's pictures take to make, and the same
    // pixels whatever the frames before it did (see DrawContext::DrawSceneExactly).
    void DrawFrame(bool whole = false);
    // The frame-time overlay (F3, --frame-times) over the frame just drawn, in its top left corner.
    void DrawOverlay();
    void ToggleOverlay();
    bool Screenshot(const std::string& path);
    // What the layout check finds on the screen as it stands ("ok" when nothing); `frame` is the
    // frame as drawn, for the contrast of the controls.
    std::string LayoutFindings(const PixelData* frame);
    // --dump-store: every stored value as seed lines; false (with the reason printed) on failure.
    bool DumpStore();
    std::string ScreenshotPathInDataDir() const;

    const DesktopOptions& opt_;
    SDL_Renderer* renderer_;
    DrawContext& context_;
    SDL_Window* window_;
    const LoadedContent& content_;
    std::unique_ptr<Runtime> runtime_;
    std::optional<InputScript> script_;
    PixelRect viewport_;
    std::unique_ptr<DesktopInput> input_;  // window runs only
    std::map<int, Vec2> fingerShift_;      // script fingers: how far the layout moved what they pressed
    double time_ = 0;
    bool quit_ = false;
    std::vector<std::string> pendingShots_;
    std::vector<ScriptEvent> pendingExpects_;
    bool screenshotFailed_ = false;
    ManualClock* fixedClock_ = nullptr;  // --clock
    bool buildFailed_ = false;
    bool resumed_ = false;              // back from the background: the next frame's time starts now
    PixelRect clearedFor_{0, 0, 0, 0};  // the viewport the window was last cleared around
    bool overlay_ = false;
    FrameTimes frameTimes_;
    FrameLog frameLog_;                      // --frame-log
    MemoryReport memory_;                    // --memory-report
    SDL_Rect overlayBox_{0, 0, 0, 0};        // where the overlay was last drawn (viewport pixels)
    SDL_Texture* overlayTexture_ = nullptr;  // the overlay's words, drawn by the renderer
    std::string overlayWords_;
};

void Runner::UpdateViewport()
{
    int w = opt_.width, h = opt_.height;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        w = opt_.width;
        h = opt_.height;
    }
    viewport_ = WindowViewport(w, h);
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

Vec2 Runner::ScriptPointToScreen(int finger, Vec2 ref, bool down)
{
    const Vec2 half = Runtime::kCanvasReference * 0.5f;
    const Vec2 canvas{ref.x - half.x, half.y - ref.y};
    if (down) fingerShift_[finger] = FollowLayout(*runtime_, canvas) - canvas;
    const auto shift = fingerShift_.find(finger);
    return runtime_->CanvasToScreen(shift != fingerShift_.end() ? canvas + shift->second : canvas);
}

void Runner::ApplyScript(double t)
{
    if (!script_) return;
    Input& in = Input::Of(*runtime_);
    for (const ScriptEvent& e : script_->TakeDue(t)) {
        switch (e.kind) {
            case ScriptEvent::Kind::Down:
                in.PushTouchDown(e.finger, ScriptPointToScreen(e.finger, e.position, true));
                break;
            case ScriptEvent::Kind::Move:
                in.PushTouchMove(e.finger, ScriptPointToScreen(e.finger, e.position, false));
                break;
            case ScriptEvent::Kind::Up:
                in.PushTouchUp(e.finger, ScriptPointToScreen(e.finger, e.position, false));
                fingerShift_.erase(e.finger);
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
            case ScriptEvent::Kind::Expect:
                pendingExpects_.push_back(e);
                break;
            case ScriptEvent::Kind::Background:
                EnterBackground();
                break;
            case ScriptEvent::Kind::Foreground:
                EnterForeground();
                break;
            case ScriptEvent::Kind::LowMemory:
                LowMemory();
                break;
            case ScriptEvent::Kind::ContextLost:
                ContextLost();
                break;
        }
    }
}

void Runner::EnterBackground()
{
    if (runtime_->lifecycle().inBackground()) return;
    Log::Info("the app goes to the background");
    runtime_->lifecycle().EnterBackground();
}

void Runner::EnterForeground()
{
    if (!runtime_->lifecycle().inBackground()) return;
    Log::Info("the app comes back");
    runtime_->lifecycle().EnterForeground();
    // The time away is not a frame: the next one is a normal frame's length (frameStart_ below).
    resumed_ = true;
}

void Runner::LowMemory()
{
    const std::optional<std::size_t> before = ResidentBytes();
    runtime_->lifecycle().LowMemory();
    const std::size_t textures = context_.ReleaseCaches(false);
    ReturnFreeMemory();
    const std::optional<std::size_t> after = ResidentBytes();
    std::string line =
        "low memory: " + std::to_string(textures) + " kept pictures, lines and textures dropped";
    if (before && after)
        line +=
            "; resident " + std::to_string(*before >> 20) + " -> " + std::to_string(*after >> 20) + " MiB";
    Log::Info(line);
}

void Runner::ContextLost()
{
    const std::size_t textures = context_.ReleaseCaches(true);
    Log::Info("graphics context lost: " + std::to_string(textures) + " textures to make again");
}

void Runner::ShowBuildFailure()
{
    Scene& scene = runtime_->scene();
    if (buildFailed_ || scene.buildFailure().empty()) return;
    // The error log has the reason already (the scene logs it).
    buildFailed_ = true;
    const std::string reason = scene.buildFailure();
    scene.DestroyAll();
    runtime_->routines().Clear();
    runtime_->tweens().Clear();
    scene.SetBuilder([reason](Scene& s) { BuildErrorScene(s, reason); });
    scene.Load();
}

bool Runner::CheckExpectations()
{
    auto due = std::move(pendingExpects_);
    pendingExpects_.clear();
    for (const ScriptEvent& e : due) {
        if (auto failure = CheckExpectation(script_->expectation(e), runtime_->queries())) {
            std::fprintf(stderr, "expectation failed at %s\n", failure->c_str());
            return false;
        }
    }
    return true;
}

bool Runner::CheckRemainingExpectations(bool quitting)
{
    if (!script_) return true;
    for (const ScriptEvent& e : script_->TakeRest()) {
        if (e.kind != ScriptEvent::Kind::Expect) continue;
        if (quitting) {
            pendingExpects_.push_back(e);
            continue;
        }
        const ScriptExpectation& x = script_->expectation(e);
        std::fprintf(stderr,
                     "expectation failed at %s: %s\n  never checked: the run stopped at %.3f s (--frames)\n",
                     x.where.c_str(), x.line.c_str(), time_);
        return false;
    }
    return CheckExpectations();
}

void Runner::PollEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input_->Handle(e, runtime_->CanvasScale(), time_)) continue;
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
                break;
            case SDL_RENDER_TARGETS_RESET:  // render targets lost their pixels
            case SDL_RENDER_DEVICE_RESET:   // every texture is gone
                ContextLost();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                EnterBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                EnterForeground();
                break;
            case SDL_APP_LOWMEMORY:
                LowMemory();
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F12)
                    pendingShots_.push_back(ScreenshotPathInDataDir());
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F3) ToggleOverlay();
                break;
            default:
                break;
        }
    }
}

void Runner::DrawFrame(bool whole)
{
    // The software renderer's window surface keeps the last frame: it is cleared only for a new
    // viewport and the draw context draws what changed. A back buffer is
    // cleared every frame; the draw context then copies the frame it keeps in a texture.
    const bool newViewport = viewport_.x != clearedFor_.x || viewport_.y != clearedFor_.y ||
                             viewport_.w != clearedFor_.w || viewport_.h != clearedFor_.h;
    if (newViewport || context_.drawsThroughFrameTexture()) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        clearedFor_ = viewport_;
    }
    SDL_Rect viewport{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    SDL_RenderSetViewport(renderer_, &viewport);
    if (whole)
        context_.DrawSceneExactly(*runtime_);
    else
        context_.DrawScene(*runtime_);
}

void Runner::ToggleOverlay()
{
    overlay_ = !overlay_;
    // The game's own pixels go back where the overlay stood.
    if (!overlay_ && overlayBox_.w > 0) context_.InvalidateArea(overlayBox_);
    overlayBox_ = {0, 0, 0, 0};
}

void Runner::DrawOverlay()
{
    if (!overlay_) return;
    const int size = std::max(14, viewport_.h / 64);
    const std::string words = frameTimes_.Line();
    const TextLine* line = context_.text().Line(words, size, true, {255, 255, 255, 255});
    if (!line || line->pixels.px.empty()) return;
    // The overlay is drawn past the draw context, which keeps a line's pixels (its texture may
    // only name them): a texture of its own, made again when the words change.
    if (words != overlayWords_ || !overlayTexture_) {
        if (overlayTexture_) SDL_DestroyTexture(overlayTexture_);
        overlayTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            line->width, line->height);
        if (!overlayTexture_) return;
        std::vector<uint8_t> rgba(std::size_t(line->width) * line->height * 4);
        std::memcpy(rgba.data(), line->pixels.px.data(), rgba.size());
        UnpremultiplyRgba(rgba.data(), rgba.size() / 4);
        SDL_UpdateTexture(overlayTexture_, nullptr, rgba.data(), line->width * 4);
        SDL_SetTextureBlendMode(overlayTexture_, SDL_BLENDMODE_BLEND);
        overlayWords_ = words;
    }
    SDL_Rect viewport{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    SDL_RenderSetViewport(renderer_, &viewport);
    const int pad = size / 3;
    const SDL_Rect box{pad, pad, line->width + 2 * pad, line->height + pad};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 180);
    SDL_RenderFillRect(renderer_, &box);
    const SDL_Rect text{box.x + pad, box.y + pad / 2, line->width, line->height};
    SDL_RenderCopy(renderer_, overlayTexture_, nullptr, &text);
    SDL_RenderFlush(renderer_);
    // The next frame draws the game under it again, and the overlay then goes on top once more.
    context_.InvalidateArea(box);
    if (overlayBox_.w > 0 && !SDL_RectEquals(&overlayBox_, &box)) context_.InvalidateArea(overlayBox_);
    overlayBox_ = box;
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
    // INK_LAYOUT_REPORT=FILE: each screenshot's layout findings, for a review of every screen.
    if (const char* report = std::getenv("INK_LAYOUT_REPORT"); report && *report) {
        std::ofstream out(report, std::ios::app);
        out << path << ": " << LayoutFindings(&px) << "\n";
    }
    return true;
}

std::string Runner::LayoutFindings(const PixelData* frame)
{
    LayoutCheck check;
    check.text = &context_.text();
    check.frame = frame;
    const std::vector<std::string> findings = CheckLayout(*runtime_, check);
    if (findings.empty()) return "ok";
    std::string all;
    for (const std::string& f : findings) all += (all.empty() ? "" : " | ") + f;
    return all;
}

bool Runner::DumpStore()
{
    const PreferenceStore* prefs = runtime_->services().prefs;
    if (!prefs) {
        std::fprintf(stderr, "--dump-store: the game installed no preference store\n");
        return false;
    }
    const auto entries = prefs->Entries();
    std::ofstream out(opt_.dumpStore, std::ios::binary | std::ios::trunc);
    out << "# The preference store at the end of the run: " << entries.size() << " values.\n"
        << SeedLines(entries);
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write the store to %s\n", opt_.dumpStore.c_str());
        return false;
    }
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
    context_.SetPrepareBudget(std::chrono::microseconds(std::llround(opt_.prepareBudgetMs * 1000)));
    UpdateViewport();
    runtime_ = std::make_unique<Runtime>(Vec2{float(viewport_.w), float(viewport_.h)});
    ComposeRuntime(*runtime_);
    // `expect layout ok`: nothing on the screen as drawn leaves it, overlaps or hides (see
    // engine/ui/LayoutCheck.h); otherwise the findings.
    runtime_->queries().Register("layout", [this](const std::string&) -> std::optional<std::string> {
        const std::optional<PixelData> frame = runtime_->DrawFrameNow();
        return LayoutFindings(frame ? &*frame : nullptr);
    });
    // Drawn into the back buffer and read before anything is shown; the step's own frame is drawn
    // over it at the end of the step.
    runtime_->SetFrameDrawer([this]() -> std::optional<PixelData> {
        DrawFrame(true);
        return ReadViewportPixels(renderer_);
    });
    float dpi = 0;
    if (window_ && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 &&
        std::isfinite(dpi) && dpi > 0)
        runtime_->SetScreenDpi(dpi);
    if (window_) {
        input_ = std::make_unique<DesktopInput>(
            Input::Of(*runtime_),
            DesktopInput::Mapping{
                .windowToScreen = [this](float x, float y) { return WindowToScreen(x, y); },
                .touchToScreen = [this](float nx, float ny) { return FingerToScreen(nx, ny); },
                .mouseInWindow =
                    [] {
                        int x = 0, y = 0;
                        SDL_GetMouseState(&x, &y);
                        return Vec2{float(x), float(y)};
                    },
            });
    }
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
    runtime_->services().content = content_.pack.get();
    try {
        if (setup) setup(*runtime_, opt_, *services);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game setup failed: %s\n", e.what());
        return 1;
    }
    if (opt_.clockStart) {
        fixedClock_ = dynamic_cast<ManualClock*>(runtime_->services().clock);
        if (!fixedClock_) {
            std::fprintf(
                stderr,
                "--clock: the game did not install a manual clock (DesktopServices::Options::clockStart)\n");
            return 1;
        }
    }
    if (script_ && !script_->seeds().empty()) {
        PreferenceStore* prefs = runtime_->services().prefs;
        if (!prefs) {
            std::fprintf(stderr,
                         "the input script seeds preferences, but the game installed no preference store\n");
            return 1;
        }
        ApplySeeds(script_->seeds(), *prefs);
    }
    // --frames 0: not a frame, not even the scene's start (which writes to the store): what is
    // left to do is the store's dump, of the store as it is.
    if (opt_.frames == 0) {
        if (!opt_.dumpStore.empty() && !DumpStore()) return 1;
        return 0;
    }
    if (!content_.failure.empty()) {
        // The game cannot be built from a pack that is not there or not whole: say so instead.
        buildFailed_ = true;
        runtime_->scene().SetBuilder([reason = content_.failure](Scene& s) { BuildErrorScene(s, reason); });
    }
    if (runtime_->scene().loadCount() == 0) runtime_->scene().Load();
    ShowBuildFailure();

    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 lastDrawEnd = last;
    overlay_ = opt_.frameTimes;
    long frame = 0;
    bool expectationsHeld = true;
    int errorFrames = 0;  // frames run with the error screen
    while (!quit_ && !runtime_->quitRequested()) {
        if (opt_.frames > 0 && frame >= opt_.frames) break;
        // Headless without --frames: one frame, or until the script has played out.
        if (opt_.headless && opt_.frames < 0 && frame >= 1 && (!script_ || script_->finished())) break;
        // A headless run that cannot build its scene ends once the error screen is drawn.
        if (opt_.headless && buildFailed_ && frame >= 1 && errorFrames >= 1) break;
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const double frameAt = time_;
        double dt = kHeadlessFrame;
        if (!opt_.headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = frame == 0 || resumed_
                     ? kHeadlessFrame
                     : std::clamp(double(now - last) / double(SDL_GetPerformanceFrequency()), 0.0, 0.1);
            resumed_ = false;
            last = now;
            PollEvents();
        }
        if (fixedClock_) fixedClock_->Set(opt_.clockStart->AddSeconds(time_));
        ApplyScript(time_);
        // In the background nothing steps: routines, tweens and the frame time stand still (the
        // game's clock goes on, as the world's does). The script's time goes on, and a window
        // waits for the platform to bring the app back.
        const bool away = runtime_->lifecycle().inBackground();
        if (away) {
            if (!opt_.headless) SDL_WaitEventTimeout(nullptr, 50);
        } else {
            if (input_) input_->Update(time_);
            runtime_->Step(float(dt));
        }
        if (buildFailed_) ++errorFrames;
        ShowBuildFailure();  // a reload at the end of the frame may have failed
        // Headless time is counted in whole frames, so it never drifts from the frame count.
        time_ = opt_.headless ? double(frame + 1) * kHeadlessFrame : time_ + dt;
        if (away && pendingShots_.empty()) {
            ++frame;
            if (!buildFailed_ && !CheckExpectations()) {
                expectationsHeld = false;
                break;
            }
            continue;
        }
        const Uint64 drawStart = SDL_GetPerformanceCounter();
        DrawFrame(runtime_->frameCaptureRequested() || !pendingShots_.empty());
        const Uint64 drawEnd = SDL_GetPerformanceCounter();
        // The game asked for a picture of this frame: read before it is shown (a shown back
        // buffer's contents are gone).
        if (runtime_->frameCaptureRequested()) runtime_->DeliverFrameCapture(ReadViewportPixels(renderer_));
        for (const auto& path : pendingShots_) screenshotFailed_ |= !Screenshot(path);
        pendingShots_.clear();
        if (overlay_) {
            // A frame's time: from the end of the last frame's drawing to the end of this one's.
            const double tick = 1000.0 / double(SDL_GetPerformanceFrequency());
            const Uint64 since = frame == 0 ? drawStart : lastDrawEnd;
            frameTimes_.Add(double(drawStart) * tick / 1000.0, double(drawEnd - since) * tick,
                            double(drawEnd - drawStart) * tick);
            DrawOverlay();
        }
        lastDrawEnd = drawEnd;
        if (!opt_.headless) SDL_RenderPresent(renderer_);
        if (!opt_.frameLog.empty()) {
            const double tick = 1000.0 / double(SDL_GetPerformanceFrequency());
            frameLog_.Add({frame, frameAt, double(drawStart - frameStart) * tick,
                           double(drawEnd - drawStart) * tick,
                           double(SDL_GetPerformanceCounter() - frameStart) * tick});
        }
        if (opt_.memoryReport) memory_.Sample(context_, runtime_->queries());
        ++frame;
        if (!buildFailed_ && !CheckExpectations()) {
            expectationsHeld = false;
            break;
        }
    }
    if (expectationsHeld && !buildFailed_)
        expectationsHeld = CheckRemainingExpectations(quit_ || runtime_->quitRequested());
    int rc = 0;
    if (!opt_.screenshot.empty()) {
        // Drawn again without a step: the same picture as the last frame, still in the back buffer.
        DrawFrame(true);
        DrawOverlay();
        if (!Screenshot(opt_.screenshot)) rc = 1;
    }
    if (screenshotFailed_) rc = 1;
    if (!opt_.frameLog.empty()) {
        if (std::string why = frameLog_.Write(opt_.frameLog); !why.empty()) {
            std::fprintf(stderr, "--frame-log: %s\n", why.c_str());
            rc = 1;
        } else {
            std::printf("frame log: %zu frames in %s\n%s", frameLog_.frames().size(), opt_.frameLog.c_str(),
                        frameLog_.SummaryLines().c_str());
        }
    }
    if (opt_.memoryReport) std::fputs(memory_.Text().c_str(), stdout);
    if (!opt_.dumpStore.empty() && !DumpStore()) rc = 1;
    if (!expectationsHeld) rc = 3;
    if (buildFailed_) rc = 1;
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
    KeepLargeBlocksApart();
    // The environment's ad settings come first, so the command line's words win.
    if (const char* env = std::getenv("INK_ADS"); env && *env) {
        ads::AdSettings check;
        if (std::string why = ads::ApplyAdSettings(env, check); !why.empty()) {
            std::fprintf(stderr, "%s: INK_ADS: %s\n", program.c_str(), why.c_str());
            return 2;
        }
        opt.ads = std::string(env) + (opt.ads.empty() ? "" : ",") + opt.ads;
    }
    if (opt.help) {
        std::fputs(DesktopUsage(program).c_str(), stdout);
        return 0;
    }
    // Certificates for a platform without a store of its own; the option wins.
    if (const char* env = std::getenv("INK_CA_CERTIFICATES"); env && *env && opt.caCertificates.empty())
        opt.caCertificates = env;
    if (!opt.caCertificates.empty()) {
        if (std::string why = CheckCertificateFile(opt.caCertificates); !why.empty()) {
            std::fprintf(stderr, "%s: certificates: %s\n", program.c_str(), why.c_str());
            return 2;
        }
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
    // Screenshots are written after frames have run: a path that cannot work is refused now.
    std::vector<std::pair<std::string, std::string>> outputs;  // (path, who asks for it)
    if (!opt.screenshot.empty()) outputs.emplace_back(opt.screenshot, "--screenshot");
    if (!opt.dumpStore.empty()) outputs.emplace_back(opt.dumpStore, "--dump-store");
    if (!opt.storeTrace.empty()) outputs.emplace_back(opt.storeTrace, "--store-trace");
    if (!opt.frameLog.empty()) outputs.emplace_back(opt.frameLog, "--frame-log");
    if (script)
        for (const ScriptEvent& e : script->events())
            if (e.kind == ScriptEvent::Kind::Screenshot) outputs.emplace_back(e.file, opt.inputScript);
    for (const auto& [path, who] : outputs) {
        std::string why = CheckWritableFile(path);
        if (!why.empty()) {
            std::fprintf(stderr, "%s: %s: cannot write %s: %s\n", program.c_str(), who.c_str(), path.c_str(),
                         why.c_str());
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

    const LoadedContent content =
        OpenContent(opt.contentPack.empty() ? DefaultContentPackPath() : opt.contentPack);

    if (opt.headless) {
        std::unique_ptr<OffscreenTarget> target;
        try {
            target = std::make_unique<OffscreenTarget>(opt.width, opt.height);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
            return 1;
        }
        Runner runner(opt, target->renderer(), target->context(), nullptr, content);
        return runner.Run(setup, std::move(script));
    }

    SDL_Window* window =
        SDL_CreateWindow("Ink Parlour", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "no display available; use --headless (%s)\n", SDL_GetError());
        return 1;
    }
    std::string softwareWhy;
    SDL_Renderer* renderer = CreateWindowRenderer(
        window, SoftwareRendererAsked(opt.softwareRenderer, std::getenv("INK_SOFTWARE_RENDERER")),
        &softwareWhy);
    if (renderer)
        Log::Info("renderer: " + DescribeRenderer(renderer) +
                  (softwareWhy.empty() ? "" : " (" + softwareWhy + ")"));
    if (!renderer) {
        std::fprintf(stderr, "%s: cannot create a renderer: %s\n", program.c_str(), SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    // The window shows at once, plain black, while the game's scene is built, as a phone shows
    // its app's window: the window system's first showing of it (15 ms under Xvfb) is not the
    // game's first frame.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    int rc;
    {
        DrawContext context(renderer);
        Runner runner(opt, renderer, context, window, content);
        rc = runner.Run(setup, std::move(script));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return rc;
}

}  // namespace ink
