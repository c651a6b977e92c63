#pragma once
// Draws a scene through SDL_RenderGeometry: textured, coloured triangles only. Owns the texture and
// text caches of its SDL renderer. One frame: the camera's background, the world renderers in
// sorting order, then every canvas by sortOrder with its elements in hierarchy order.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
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

    struct Stats
    {
        int drawCalls = 0;
        int triangles = 0;
    };
    const Stats& lastFrameStats() const { return last_; }

  private:
    void DrawWorld(Runtime& runtime);
    void DrawCanvases(Runtime& runtime);
    void AddTriangle(int a, int b, int c, SDL_Texture* texture);
    void FlushIndices();
    void DrawCanvasTree(SceneObject& object, const Affine2& view, float alpha, float pixelsPerUnit);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache text_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    Stats stats_, last_;
};

SDL_Color ToSdlColor(Color c);

}  // namespace ink
