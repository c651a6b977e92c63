#pragma once
// Draws a scene through SDL_RenderGeometry: textured, coloured triangles only. Owns the texture and
// text caches of its SDL renderer. One frame: the camera's background, the world renderers in
// sorting order, then every canvas by sortOrder with its elements in hierarchy order.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Raster.h"
#include "engine/render/RetainedDraw.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace ink {

class Runtime;
class Scene;
class SceneObject;
class Renderer;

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

    // Draws the whole frame into the current viewport (sized runtime.screenSize()).
    void DrawScene(Runtime& runtime);

    // The world renderers in the order they are drawn (active and enabled, not under a canvas).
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
    // while `signature` is unchanged; localBounds must hold all of it.
    // The texture is rebuilt after a one-off change; an owner that changes every frame is drawn
    // directly until it holds still. `owner` identifies the drawing (one entry per owner).
    void DrawRetained(const void* owner, const RetainedSignature& signature, Rect localBounds,
                      const std::function<void()>& draw);
    // Off: retained drawings are drawn directly every frame (and their textures dropped).
    void SetRetainedDrawing(bool on) { retainedOn_ = on; }
    std::size_t retainedCount() const { return retained_.size(); }
    // Forgets every kept texture (after the renderer lost its targets' pixels); redrawn next frame.
    void DropRetained() { retained_.Clear(); }

    struct Stats
    {
        int drawCalls = 0;
        int triangles = 0;
        int retainedRebuilds = 0;  // retained drawings redrawn into their textures this frame
    };
    const Stats& lastFrameStats() const { return last_; }

  private:
    void DrawWorld(Runtime& runtime);
    void DrawCanvases(Runtime& runtime);
    void AddTriangle(int a, int b, int c, SDL_Texture* texture);
    // An opaque mesh triangle drawn with copies of its vertices (see AddMesh).
    void AddUnsharedTriangle(int a, int b, int c);
    void FlushIndices();
    // False for triangles that cover no pixel of the viewport (degenerate or wholly outside).
    bool Visible(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) const;
    bool RebuildRetained(RetainedCache::Entry& entry, SDL_Rect area, const std::function<void()>& draw);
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
    };
    void DrawCanvasTree(SceneObject& object, const Affine2& view, float alpha, float pixelsPerUnit);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache text_;
    RetainedCache retained_;
    bool retainedOn_ = true;
    bool rebuilding_ = false;
    Capture* capture_ = nullptr;  // set while a retained drawing is being collected
    raster::Picture scratch_;     // where retained drawings are rasterised
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = false;
    Vec2 targetOffset_{0, 0};      // screen position of the retained texture being drawn into
    float cullW_ = 0, cullH_ = 0;  // viewport size while drawing a scene; 0: no culling
    Stats stats_, last_;
};

SDL_Color ToSdlColor(Color c);

}  // namespace ink
