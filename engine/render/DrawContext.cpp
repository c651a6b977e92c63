#include "engine/render/DrawContext.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/UIRect.h"

namespace ink {

SDL_Color ToSdlColor(Color c)
{
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

DrawContext::DrawContext(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), text_(renderer), retained_(renderer)
{
    // Untextured triangles blend with the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

DrawContext::~DrawContext() = default;

void DrawContext::AddTriangles(const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount,
                               SDL_Texture* texture)
{
    if (indexCount <= 0) return;
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    for (std::size_t i = std::size_t(base); i < vertices_.size(); ++i) {
        vertices_[i].position.x -= targetOffset_.x;
        vertices_[i].position.y -= targetOffset_.y;
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int t[3] = {idx[i], idx[i + 1], idx[i + 2]};
        if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= vertexCount || t[1] >= vertexCount ||
            t[2] >= vertexCount)
            continue;
        AddTriangle(base + t[0], base + t[1], base + t[2], texture);
    }
}

void DrawContext::AddTriangle(int a, int b, int c, SDL_Texture* texture)
{
    const SDL_Vertex &va = vertices_[a], &vb = vertices_[b], &vc = vertices_[c];
    if (!Visible(va.position, vb.position, vc.position)) return;
    // The software renderer blends every translucent triangle through a scratch surface of its
    // own; opaque untextured triangles are written straight to the target when drawn unblended.
    bool opaque = !texture && va.color.a == 255 && vb.color.a == 255 && vc.color.a == 255;
    // Blended with alpha 0 everywhere it changes nothing (the design's parts before colouring).
    if (!texture && va.color.a == 0 && vb.color.a == 0 && vc.color.a == 0) return;
    if (texture != batchTexture_ || opaque != batchOpaque_) {
        FlushIndices();
        batchTexture_ = texture;
        batchOpaque_ = opaque;
    }
    indices_.insert(indices_.end(), {a, b, c});
}

bool DrawContext::Visible(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) const
{
    float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (cross == 0) return false;  // degenerate: covers no pixel
    if (cullW_ <= 0) return true;
    if (a.x < 0 && b.x < 0 && c.x < 0) return false;
    if (a.y < 0 && b.y < 0 && c.y < 0) return false;
    if (a.x > cullW_ && b.x > cullW_ && c.x > cullW_) return false;
    if (a.y > cullH_ && b.y > cullH_ && c.y > cullH_) return false;
    return true;
}

void DrawContext::AddMesh(const Mesh& mesh, const Affine2& m, Color tint, SDL_Texture* texture)
{
    if (mesh.indices.empty()) return;
    int base = static_cast<int>(vertices_.size());
    bool hasUv = mesh.uvs.size() == mesh.positions.size();
    bool hasColor = mesh.colors.size() == mesh.positions.size();
    vertices_.reserve(vertices_.size() + mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec2 p = m.Apply(mesh.positions[i]) - targetOffset_;
        Color c = hasColor ? mesh.colors[i] * tint : tint;
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = ToSdlColor(c);
        v.tex_coord = hasUv ? SDL_FPoint{mesh.uvs[i].x, mesh.uvs[i].y} : SDL_FPoint{0, 0};
        vertices_.push_back(v);
    }
    auto count = static_cast<uint32_t>(mesh.positions.size());
    std::size_t n = mesh.indices.size() - mesh.indices.size() % 3;
    bool reported = false;
    for (std::size_t i = 0; i < n; i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= count || b >= count || c >= count) {
            if (!reported) Log::Error("mesh index out of range; triangle skipped");
            reported = true;
            continue;
        }
        int ia = base + int(a), ib = base + int(b), ic = base + int(c);
        if (!texture && vertices_[ia].color.a == 255 && vertices_[ib].color.a == 255 &&
            vertices_[ic].color.a == 255)
            AddUnsharedTriangle(ia, ib, ic);
        else
            AddTriangle(ia, ib, ic, texture);
    }
}

void DrawContext::AddUnsharedTriangle(int a, int b, int c)
{
    // SDL's software renderer leaves one-pixel cracks along many edges of opaque triangles that
    // share vertex indices (a line through every tessellated fill); the same triangles with vertices
    // of their own come out solid.
    int first = static_cast<int>(vertices_.size());
    vertices_.push_back(vertices_[a]);
    vertices_.push_back(vertices_[b]);
    vertices_.push_back(vertices_[c]);
    AddTriangle(first, first + 1, first + 2, nullptr);
}

void DrawContext::AddQuad(const Vec2 corners[4], Color color, SDL_Texture* texture, Rect uv)
{
    SDL_Color c = ToSdlColor(color);
    SDL_Vertex v[4];
    // Corner order: lower-left, lower-right, upper-right, upper-left (local, y up) -> uv rows.
    const SDL_FPoint tc[4] = {
        {uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, corners[i].y}, c, tc[i]};
    // Split along the upper-left to lower-right diagonal: SDL's software renderer recognises this
    // pair as a rectangle when the quad is upright and copies or fills it instead of rasterising.
    static const int idx[6] = {0, 1, 3, 1, 2, 3};
    AddTriangles(v, 4, idx, 6, texture);
}

void DrawContext::FlushIndices()
{
    if (indices_.empty()) return;
    if (capture_) {
        Capture::Run run{capture_->corners.size(), indices_.size(), batchTexture_};
        for (int i : indices_) capture_->corners.push_back(vertices_[i]);
        capture_->runs.push_back(run);
        capture_->textured = capture_->textured || batchTexture_;
        stats_.triangles += static_cast<int>(indices_.size() / 3);
        indices_.clear();
        return;
    }
    if (!batchTexture_)
        SDL_SetRenderDrawBlendMode(renderer_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0) {
        static bool reported = false;
        if (!reported) Log::Error(std::string("drawing failed: ") + SDL_GetError());
        reported = true;
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices_.size() / 3);
    indices_.clear();
}

void DrawContext::Flush()
{
    FlushIndices();
    vertices_.clear();
}

std::vector<Renderer*> DrawContext::WorldDrawOrder(Scene& scene)
{
    struct Item
    {
        Renderer* r;
        int layer;
        float z;
    };
    std::vector<Item> items;
    for (Renderer* r : scene.FindComponents<Renderer>())
        if (!r->gameObject().GetComponentInParent<Canvas>())
            items.push_back({r, SortingLayerIndex(r->sortingLayer), r->transform().position().z});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        return a.z > b.z;
    });
    std::vector<Renderer*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.r);
    return out;
}

void DrawContext::DrawScene(Runtime& runtime)
{
    stats_ = {};
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    cullW_ = float(viewport.w);
    cullH_ = float(viewport.h);
    Camera* cam = Camera::Main(runtime.scene());
    SDL_Color bg = ToSdlColor(cam ? cam->backgroundColor : Color::Black());
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (cam) DrawWorld(runtime);
    DrawCanvases(runtime);
    Flush();
    batchTexture_ = nullptr;
    textures_.Sweep();
    retained_.Sweep();
    text_.EndFrame();
    last_ = stats_;
}

void DrawContext::DrawWorld(Runtime& runtime)
{
    Camera* cam = Camera::Main(runtime.scene());
    Vec2 screen = runtime.screenSize();
    Vec2 view = cam->ViewSize();
    if (view.x <= 0 || view.y <= 0) return;
    Vec2 c = cam->transform().position().xy();
    float sx = screen.x / view.x, sy = -screen.y / view.y;
    Affine2 world{sx, 0, 0, sy, screen.x / 2 - c.x * sx, screen.y / 2 - c.y * sy};
    for (Renderer* r : WorldDrawOrder(runtime.scene())) {
        DrawState st;
        st.toScreen = world * r->transform().LocalToWorld();
        st.pixelsPerUnit = sx;
        Guarded("drawing a renderer", [&] { r->Draw(*this, st); });
    }
}

void DrawContext::DrawCanvases(Runtime& runtime)
{
    std::vector<Canvas*> canvases;
    for (Canvas* c : runtime.scene().FindComponents<Canvas>()) {
        SceneObject* p = c->gameObject().parent();
        if (!p || !p->GetComponentInParent<Canvas>()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    float s = runtime.CanvasScale();
    Vec2 screen = runtime.screenSize();
    Affine2 view{s, 0, 0, -s, screen.x / 2, screen.y / 2};
    for (Canvas* c : canvases) DrawCanvasTree(c->gameObject(), view, 1.0f, s);
}

void DrawContext::DrawCanvasTree(SceneObject& object, const Affine2& view, float alpha, float ppu)
{
    if (!object.activeSelf() || object.destroyPending()) return;
    if (auto* g = object.GetComponent<GroupAlpha>(); g && g->enabled()) alpha *= g->alpha;
    if (alpha <= 0) return;
    DrawState st;
    bool haveState = false;
    for (auto& comp : object.components()) {
        auto* d = dynamic_cast<Drawable*>(comp.get());
        if (!d || !comp->enabled()) continue;
        if (!haveState) {
            st.toScreen = view * object.transform().LocalToWorld();
            st.alpha = alpha;
            st.pixelsPerUnit = ppu;
            haveState = true;
        }
        Guarded("drawing an interface element", [&] { d->Draw(*this, st); });
    }
    for (SceneObject* child : object.children()) DrawCanvasTree(*child, view, alpha, ppu);
}

}  // namespace ink
