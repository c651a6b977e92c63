#pragma once
// Draws a scene through SDL_RenderGeometry: textured, coloured triangles only. Owns the texture and
// text caches of its SDL renderer. One frame: the camera's background, the world renderers in
// sorting order, then every canvas by sortOrder with its elements in hierarchy order.
//
// Only what changed is drawn again. Each frame first measures every drawing (a hash of what
// decides its pixels and the screen box it can touch) without drawing it, compares that with the
// last frame, and then draws, inside the changed boxes only, everything that overlaps them. A frame
// in which nothing changed draws nothing: the target keeps the last frame's pixels (a window or an
// offscreen surface of the software renderer does; call InvalidateFrame when it did not).
#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/render/CanvasOrder.h"
#include "engine/render/DrawHash.h"
#include "engine/render/Drawable.h"
#include "engine/render/Raster.h"
#include "engine/render/RetainedDraw.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace ink {

class Runtime;
class Scene;
class SceneObject;
class Renderer;
class RenderGroup;
class Component;

class DrawContext
{
  public:
    explicit DrawContext(SDL_Renderer* renderer);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    TextCache& text() { return text_; }

    // Draws the frame into the current viewport (sized runtime.screenSize()): what changed since
    // the last call, or everything after InvalidateFrame, a new viewport or with retained drawing off.
    // With a prepare budget set, a frame that brings much that is new (a change of screen, the
    // first frame) may keep the target as it was instead (see SetPrepareBudget).
    void DrawScene(Runtime& runtime) { Draw(runtime, false); }
    // A frame that is read (a screenshot, the game's capture): nothing held, the whole viewport
    // drawn, and every drawing as it stands, never a moved copy of a kept picture, so its pixels
    // follow from the scene alone and not from the frames before it. It costs a whole sharp frame.
    void DrawSceneExactly(Runtime& runtime) { Draw(runtime, true); }
    // What a frame may spend, measuring included, making the pictures of drawings new on screen
    // (their kept pictures, stretched sprites, lines of text, a design's picture) before any of
    // them is shown. When they are not all ready in time, the target keeps the last frame shown and
    // the next frames go on where this one stopped; the new screen appears whole once all is made,
    // or after kMaxHeldFrames frames whatever is left. Zero (the default): every frame is drawn at
    // once, whatever it costs.
    void SetPrepareBudget(std::chrono::microseconds budget) { prepareBudget_ = budget; }
    static constexpr int kMaxHeldFrames = 8;
    // The last DrawScene kept the frame before it on the target.
    bool frameHeld() const { return last_.held; }
    // The target no longer shows the last frame (cleared, resized, a new surface): the next frame
    // is drawn whole.
    void InvalidateFrame() { frameValid_ = false; }
    // Something else drew over `area` (viewport pixels) after the last frame: the next frame draws
    // the scene there again.
    void InvalidateArea(const SDL_Rect& area) { drawnOver_.push_back(area); }
    // On renderers other than the software one the back buffer does not survive a present: the
    // frame is drawn into a texture kept here and copied to the viewport every frame.
    bool drawsThroughFrameTexture() const
    {
        return !surface_ && !software_ && SDL_RenderTargetSupported(renderer_);
    }
    // The software renderer's target surface (32 bits, RGBA or BGRA bytes): frames are drawn
    // straight into it here, faster than through the renderer; null draws through the renderer.
    // The surface must keep its pixels between frames (a window surface or an offscreen one).
    void SetSurface(SDL_Surface* surface);
    bool drawsIntoSurface() const { return surface_ != nullptr; }

    // The world renderers in the order they are drawn (active and enabled, not under a canvas); the
    // members of a RenderGroup come together at the group's place.
    static std::vector<Renderer*> WorldDrawOrder(Scene& scene);

    // Batching primitives; positions in screen pixels. A texture change flushes the batch.
    void AddMesh(const Mesh& mesh, const Affine2& toScreen, Color tint, SDL_Texture* texture = nullptr);
    // A quad given by its four screen corners (lower-left, lower-right, upper-right, upper-left in
    // local terms) with texture coordinates uv (x, y = top-left; w, h = size).
    void AddQuad(const Vec2 corners[4], Color color, SDL_Texture* texture = nullptr, Rect uv = {0, 0, 1, 1});
    void AddTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                      SDL_Texture* texture);
    void Flush();

    // Draws what `draw` adds (at signature.toScreen) from a texture kept since an earlier frame
    // while `signature` is unchanged; localBounds must hold all of it. The texture is rebuilt
    // after a one-off change. While only the screen transform changes the kept texture is drawn
    // moved, turned or scaled, and rebuilt sharp once the drawing holds still; an owner whose
    // content changes every frame is drawn directly until it holds still. `owner` identifies the
    // drawing (one entry per owner).
    void DrawRetained(const void* owner, const RetainedSignature& signature, Rect localBounds,
                      const std::function<void()>& draw);
    // Off: every frame is drawn whole and directly, triangle by triangle (the reference the kept
    // pictures are compared with), and the kept textures are dropped.
    void SetRetainedDrawing(bool on);
    std::size_t retainedCount() const { return retained_.size() + groups_.size(); }
    // How long a frame may spend drawing sharp again what has just stopped moving (3 ms unless
    // told); a larger drawing takes several frames, its moved copy shown meanwhile.
    void SetSettleBudget(std::chrono::microseconds budget) { settleBudget_ = budget; }
    // Pictures being drawn sharp again, not yet done.
    std::size_t settlingCount() const;
    // Forgets every kept texture (after the renderer lost its targets' pixels); everything is
    // drawn again next frame.
    void DropRetained();
    // Every picture kept here that can be made again, gone: kept pictures, design pictures, lines
    // of text, texture uploads, tinted copies and stretched sprites. With `deviceLost` (the
    // renderer lost every texture it had, as Android's does on resume) the frame's own texture
    // too. The next frame draws everything anew from its sources. Returns the textures dropped.
    std::size_t ReleaseCaches(bool deviceLost);

    // The memory kept here, by kind, in bytes.
    struct CacheMemory
    {
        std::size_t keptPictures = 0;    // drawings' kept pictures (and those being drawn sharp again)
        std::size_t designPictures = 0;  // render groups' pictures (the designs)
        std::size_t textLines = 0;
        std::size_t images = 0;     // texture uploads and their premultiplied pixels
        std::size_t tinted = 0;     // tinted copies of textures
        std::size_t stretched = 0;  // sprites stretched to their elements
        std::size_t spare = 0;      // memory kept ready for the next picture
        std::size_t frame = 0;      // the frame's own texture
        std::size_t total() const
        {
            return keptPictures + designPictures + textLines + images + tinted + stretched + spare + frame;
        }
    };
    CacheMemory MemoryInUse() const;
    // What each cache may keep, in screens' worth of pixels (the viewport's width x height x 4
    // bytes), so a phone's small screen keeps little and a tablet's more. Past its budget, at the
    // end of a frame, a cache drops what was drawn least recently; never what the last two frames
    // drew, so the screen shown keeps everything it needs whatever it costs. What a screen no
    // longer shown kept goes after RetainedCache::kKeepFrames frames in any case.
    struct CacheBudget
    {
        double keptPictures = 2.0, designPictures = 1.0, textLines = 0.5, stretched = 1.0, tinted = 0.5,
               imagePixels = 0.75, spare = 1.0;
    };
    void SetCacheBudget(const CacheBudget& budget) { budget_ = budget; }
    const CacheBudget& cacheBudget() const { return budget_; }

    struct Stats
    {
        int drawCalls = 0;
        int triangles = 0;
        int retainedRebuilds = 0;  // kept pictures drawn again from their triangles this frame
        int damageRects = 0;       // boxes of the screen drawn again (0: nothing changed)
        long long damagePixels = 0;
        int partRepaints = 0;      // group members repainted in place after a colour change
        int transformedDraws = 0;  // kept pictures drawn moved, turned or scaled
        // Where the frame's time went, in milliseconds: listing and measuring what is on screen,
        // drawing kept pictures anew (sharp again after a move, or new), making what is new on
        // screen ahead of showing it, painting what changed.
        double measureMs = 0, buildMs = 0, prepareMs = 0, paintMs = 0;
        int prepared = 0;         // drawings new on screen made ready this frame
        bool measureCut = false;  // measuring ran past the budget, so the frame was held
        bool held = false;        // the target still shows the frame before
        int heldFrames = 0;       // frames held in a row, this one included
    };
    const Stats& lastFrameStats() const { return last_; }

  private:
    struct GroupPicture;
    void TrimCaches(const SDL_Rect& viewport);
    static std::size_t GroupBytes(const GroupPicture& g);
    const std::vector<SDL_Color>& TintedPalette(const Mesh& mesh, Color tint);
    using Clock = std::chrono::steady_clock;
    // --- one frame: measure, compare, paint (DrawContextScene.cpp) ---
    struct Item
    {
        const void* id;
        Drawable* drawable;  // null for a group
        RenderGroup* group;  // null for a single drawing
        DrawState state;
        uint64_t signature;
        SDL_Rect bounds;                // screen pixels it may touch, within the viewport
        bool repaint = false;           // draw again although unchanged (a kept picture settling)
        std::vector<SDL_Rect> precise;  // when set: the only pixels that changed (a group's parts)
    };
    struct Record
    {
        const void* id;
        uint64_t signature;
        SDL_Rect bounds;
    };
    // What a drawing adds, folded into hashes instead of being drawn.
    struct Measure
    {
        DrawHash geometry, colour;
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        bool flat = true;  // untextured, one colour everywhere, no kept drawing inside
        bool haveColour = false;
        SDL_Color flatColour{0, 0, 0, 0};
        void Point(float x, float y);
        void Colour(SDL_Color c);
    };
    void CollectWorld(Runtime& runtime);
    void CollectCanvases(Runtime& runtime);
    // Before measuring the next drawing: past measureDeadline_, measuring stops and the frame is
    // held.
    bool PastMeasureDeadline();
    void MeasureSingle(Item& item);
    void ComputeDamage(const SDL_Rect& viewport);
    void Draw(Runtime& runtime, bool exact);
    void DrawFrame(Runtime& runtime, const SDL_Rect& viewport, bool mayHold);
    // --- what is new on screen made ahead of showing it (DrawContextPrepare.cpp) ---
    // Makes the pictures of this frame's drawings that were not on screen last frame, until done
    // (true) or past the deadline.
    bool Prepare(Clock::time_point deadline);
    bool PrepareGroup(Item& item, Clock::time_point deadline);
    bool GroupRebuilds(const Item& item) const;  // its picture is drawn anew this frame
    static uint64_t PreparedKey(const Item& item);
    void Paint(const SDL_Rect& area, SDL_Color background);
    SDL_Rect ScreenBox(const Measure& m) const;

    // --- groups (DrawContextGroup.cpp) ---
    struct Member
    {
        Renderer* renderer;
        DrawState local;  // group space -> member space
        uint64_t geometry = 0, colour = 0;
        bool flat = false;
        SDL_Color flatColour{0, 0, 0, 0};
        raster::Box box;  // its pixels in the picture (base members)
    };
    void MeasureGroup(Item& item, std::vector<Member> members);
    void PlanGroup(Item& item, GroupPicture& g);
    void PaintGroup(Item& item);
    void DrawMembersDirectly(const Item& item, const GroupPicture& g);
    void StartGroupBuild(GroupPicture& g, const Affine2& at, SDL_Rect area);
    // Advances the group's picture under way until done (true) or past the deadline.
    bool StepGroupBuild(GroupPicture& g, Clock::time_point deadline);
    // Between measuring and drawing: the pictures under way advance; a finished one is drawn.
    bool RunGroupBuilds(Clock::time_point deadline);
    void SweepGroups();  // drops the pictures of groups not drawn this frame
    void ForgetGroups();

    // --- batching (DrawContext.cpp) ---
    void AddTriangle(int a, int b, int c, SDL_Texture* texture);
    // An opaque mesh triangle drawn with copies of its vertices (see AddMesh).
    void AddUnsharedTriangle(int a, int b, int c);
    void CaptureMesh(const Mesh& mesh, const Affine2& toScreen, Color tint, SDL_Texture* texture);
    void FlushIndices();
    // False for triangles that cover no pixel of the cull box (degenerate or wholly outside).
    bool Visible(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) const;

    // --- retained drawings (DrawContextRetained.cpp) ---
    // A retained drawing's triangles collected instead of drawn, three vertices each, with the
    // texture of every run.
    struct Capture
    {
        std::vector<SDL_Vertex> corners;
        struct Run
        {
            std::size_t first, count;  // in corners
            SDL_Texture* texture;
        };
        std::vector<Run> runs;
        bool textured = false;
        std::size_t triangles() const { return corners.size() / 3; }
    };
    bool RebuildRetained(RetainedCache::Entry& entry, SDL_Rect area, const std::function<void()>& draw);
    // How a retained drawing not shown from its kept picture as it is will be drawn this frame.
    enum class RetainedWay { Moved, ShiftedWhole, Settling, Direct, Rebuild };
    RetainedWay WayToDraw(const void* owner, const RetainedCache::Entry& e,
                          const RetainedSignature& signature, const SDL_Rect& area);
    // A retained drawing being drawn sharp again after it moved, a slice per frame.
    struct RetainedBuild
    {
        RetainedSignature signature;
        // The frame's drawing that shows it: the same object as the owner, though the pointer to
        // it as a drawable may differ (a renderer is a component first).
        const void* item = nullptr;
        SDL_Rect area{0, 0, 0, 0};
        Capture capture;
        std::vector<const raster::Picture*> sources;
        raster::Picture picture;
        int cleared = 0;  // rows of the picture
        std::size_t run = 0, corner = 0;
    };
    bool StartRetainedBuild(const void* owner, const RetainedSignature& signature, Rect localBounds,
                            const std::function<void()>& draw);
    bool StepRetainedBuild(RetainedBuild& b, Clock::time_point deadline);
    bool InstallRetainedBuild(RetainedCache::Entry& e, RetainedBuild& b);
    void RunRetainedBuilds(Clock::time_point deadline);
    // A capture's triangles drawn into a picture; sources[i] holds run i's texture pixels. Large
    // pictures are drawn in bands on the raster workers; `tiles`, when given, are classified too;
    // `clear`: each band clears its rows first.
    void RasteriseCapture(const Capture& capture, const std::vector<const raster::Picture*>& sources,
                          const raster::Canvas& into, raster::Tiles* tiles = nullptr, bool clear = false);
    // Runs `draw` with its triangles collected for a picture of `area` (screen pixels).
    void CaptureInto(Capture& capture, SDL_Rect area, const std::function<void()>& draw);
    // Draws a kept texture showing `area` as if `delta` (screen to screen) had moved it.
    void DrawTransformed(SDL_Texture* texture, SDL_Rect area, const Affine2& delta, bool smooth = false);
    // The same through its tiles: opaque ones unblended, empty ones skipped (upright deltas only;
    // a turned one is drawn whole).
    // Drawing into a surface here, from `pixels` instead of the texture (turned ones too).
    // `within`, when given: the screen box the drawing was measured to touch. A copy blown up
    // spreads its edge pixels past it, where the next frame would not draw them away.
    // `smooth`: a turned copy is sampled smoothly (kRetainedSmoothTurns).
    void DrawTiled(SDL_Texture* texture, const raster::Picture* pixels, SDL_Rect area,
                   const raster::Tiles& tiles, const Affine2& delta = {}, const SDL_Rect* within = nullptr,
                   bool smooth = false);
    // The batch drawn into the surface here (see SetSurface).
    void FlushIntoSurface();
    raster::Box CullBox() const;
    // Drawing into a surface, a box of the frame is painted as a list of operations on its pixels,
    // run at the end in bands of rows on the raster workers (each band runs them all, in order,
    // clipped to its rows). Outside a paint an operation runs at once.
    void Emit(raster::Box clip, std::function<void(const raster::Box&)> op);
    void RunOps();
    const raster::Picture* PixelsOfTexture(SDL_Texture* texture);
    SDL_Rect ScreenArea(const Affine2& m, Rect b) const;
    // Whether the kept picture of `kept` (screen pixels), moved by `delta`, covers all of `needed`:
    // a picture drawn partly off screen lacks what a move brings on screen.
    static bool Holds(const SDL_Rect& kept, const Affine2& delta, const SDL_Rect& needed);
    // --- moved copies with their uncovered edges drawn directly (DrawContextMovedCopy.cpp) ---
    // The boxes of `needed` the kept picture moved by `delta` leaves uncovered (at most four), and
    // in `covered` the part it covers; -1 when the move turns or flips it.
    static int UncoveredEdges(const SDL_Rect& kept, const Affine2& delta, const SDL_Rect& needed,
                              SDL_Rect& covered, SDL_Rect edges[4]);
    // Whether the kept picture moved by `delta` can show `needed`: it holds all of it, or enough
    // that drawing the rest directly beats drawing it anew (never in a frame that is read).
    bool MovedCopyServes(const SDL_Rect& kept, const Affine2& delta, const SDL_Rect& needed) const;
    void DrawMovedCopy(SDL_Texture* texture, const raster::Picture* pixels, SDL_Rect keptArea,
                       const raster::Tiles& tiles, const Affine2& delta, const SDL_Rect& needed,
                       const SDL_Rect& within, const std::function<void()>& draw, bool smooth = false);
    // What `draw` draws, only inside the boxes (screen pixels).
    void DrawWithin(const SDL_Rect* boxes, int count, const std::function<void()>& draw);
    static void DrawCaptureClipped(const Capture& capture, const std::vector<const raster::Picture*>& sources,
                                   const raster::Canvas& into, const raster::Box& clip);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache text_;
    RetainedCache retained_;
    std::unordered_map<const RenderGroup*, std::unique_ptr<GroupPicture>> groups_;
    std::unordered_map<const void*, std::unique_ptr<RetainedBuild>> retainedBuilds_;
    long groupFrame_ = 0;
    // Time a frame may spend drawing sharp again what has just stopped moving.
    std::chrono::microseconds settleBudget_{3000};
    Clock::time_point settleDeadline_;
    bool retainedOn_ = true;
    bool rebuilding_ = false;
    Capture* capture_ = nullptr;  // set while a kept picture's triangles are being collected
    bool keepInvisible_ = false;  // collect fully transparent triangles too (a group's part shapes)
    Measure* measure_ = nullptr;  // set while drawings are measured instead of drawn
    Item* measuringItem_ = nullptr;
    bool measureInGroup_ = false;
    raster::Picture scratch_;  // where retained drawings are rasterised
    // Pictures given back, their memory kept: fresh pages of a large picture cost more than its
    // drawing (the system zeroes them on first touch).
    std::vector<raster::Picture> spare_;
    raster::Picture TakePicture(int width, int height);
    void GiveBack(raster::Picture&& picture);
    void WarmSpare(int width, int height);
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> meshScratch_;
    std::vector<SDL_Color> tintedScratch_;  // a mesh's colour table, tinted (TintedPalette)
    CacheBudget budget_;
    int framesSinceTrim_ = 0;
    std::size_t madeAtTrim_ = 0;  // the caches' entries after the last trim
    int framesSinceGiveBack_ = 0;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = false;
    Vec2 targetOffset_{0, 0};  // screen position of the retained texture being drawn into
    // The box triangles are culled to (viewport pixels); empty: no culling.
    float cullX0_ = 0, cullY0_ = 0, cullX1_ = 0, cullY1_ = 0;
    bool culling_ = false;
    float viewW_ = 0, viewH_ = 0;

    CanvasOrder canvasOrder_;
    struct WorldEntry
    {
        Renderer* renderer;
        RenderGroup* group;
    };
    std::vector<WorldEntry> world_;
    const Scene* worldScene_ = nullptr;
    uint64_t worldVersion_ = ~uint64_t(0), worldActivation_ = ~uint64_t(0);

    std::vector<Item> items_;
    std::vector<Record> previous_;
    std::vector<SDL_Rect> damage_;
    bool frameValid_ = false;
    std::vector<SDL_Rect> drawnOver_;  // see InvalidateArea
    bool software_ = true;
    SDL_Surface* surface_ = nullptr;
    raster::Canvas cpu_;  // the viewport of surface_ while a frame is drawn into it
    struct PaintOp
    {
        raster::Box clip;
        std::function<void(const raster::Box&)> run;
    };
    std::vector<PaintOp> ops_;
    bool deferOps_ = false;
    raster::Box opsArea_;
    SDL_Texture* frameTexture_ = nullptr;
    SDL_Rect lastViewport_{0, 0, 0, 0};
    SDL_Color lastBackground_{0, 0, 0, 0};
    Stats stats_, last_;
    std::chrono::microseconds prepareBudget_{0};
    bool preparing_ = false;  // drawings run to make their pictures; nothing reaches the target
    bool exact_ = false;      // see DrawSceneExactly
    int heldFrames_ = 0;
    Clock::time_point measureDeadline_ = Clock::time_point::max();
    bool measureCut_ = false;
    std::size_t measureReach_ = 0;           // drawings measured by the last cut frame
    std::size_t measureMatched_ = 0;         // leading drawings known to be the last shown frame's
    std::unordered_set<uint64_t> prepared_;  // drawings made ready while the frame is held
};

SDL_Color ToSdlColor(Color c);

}  // namespace ink
