/*
 * Collects quads, triangles and tinted meshes as vertices and indices and sends them on in batches
 * of one texture and one blending choice. While a measure is set, shapes are only hashed and
 * bounded, and nothing is drawn. Otherwise triangles without area or outside the cull box are
 * dropped, and a change of texture or opacity flushes the batch, which keeps the drawing order.
 * FlushIndices picks the destination: a capture, a pixel surface painted on the CPU, or SDL's
 * renderer. Surface painting becomes operations that Emit runs at once or queues until RunOps.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Drawable.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/UIRect.h"

namespace ink {

SDL_Color ToSdlColor(Color c)
{
    // Adding a half before the cut rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and
    // 1.7 is clamped first and gives 255.
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Widens the measured box to take in the point. Callers pass positions from before targetOffset_
// is taken off, so the box does not depend on the offset.
void DrawContext::Measure::Point(float x, float y)
{
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
}

// The first colour becomes the reference. A later, different one clears `flat`, and nothing here
// sets it again, so one odd vertex settles it for the whole measure.
void DrawContext::Measure::Colour(SDL_Color c)
{
    if (!haveColour) {
        flatColour = c;
        haveColour = true;
    } else if (c.r != flatColour.r || c.g != flatColour.g || c.b != flatColour.b || c.a != flatColour.a) {
        flat = false;
    }
}

// The indices count from the start of `v`, not from the start of the batch. Vertices are copied
// in, so the caller's arrays are not needed after the call.
void DrawContext::AddTriangles(const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount,
                               SDL_Texture* texture)
{
    if (indexCount <= 0) return;
    if (measure_) {
        Measure& m = *measure_;
        // Shape and colour go into separate hashes, so a change of colour alone leaves the
        // geometry hash as it was. Texture coordinates count only when there is a texture to read
        // with them.
        m.geometry.Add(texture);
        m.geometry.AddBytes(idx, sizeof(int) * std::size_t(indexCount));
        if (texture) m.flat = false;
        for (int i = 0; i < vertexCount; ++i) {
            m.geometry.Add(v[i].position.x);
            m.geometry.Add(v[i].position.y);
            if (texture) {
                m.geometry.Add(v[i].tex_coord.x);
                m.geometry.Add(v[i].tex_coord.y);
            }
            const SDL_Color c = v[i].color;
            m.colour.Add(uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24);
            m.Colour(c);
            m.Point(v[i].position.x, v[i].position.y);
        }
        return;
    }
    // FlushIndices leaves vertices_ alone, so this base stays right even when a triangle below
    // forces a flush halfway through the shape.
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    for (std::size_t i = std::size_t(base); i < vertices_.size(); ++i) {
        vertices_[i].position.x -= targetOffset_.x;
        vertices_[i].position.y -= targetOffset_.y;
    }
    // One or two indices left over at the end form no triangle and are ignored.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int t[3] = {idx[i], idx[i + 1], idx[i + 2]};
        // Checked before the base is added: an index beyond this shape's vertices would otherwise
        // pick up a vertex of another shape in the batch.
        if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= vertexCount || t[1] >= vertexCount ||
            t[2] >= vertexCount)
            continue;
        AddTriangle(base + t[0], base + t[1], base + t[2], texture);
    }
}

// Takes positions in vertices_, already shifted by targetOffset_. The references stay valid across
// the flush below because that flush does not touch vertices_.
void DrawContext::AddTriangle(int a, int b, int c, SDL_Texture* texture)
{
    const SDL_Vertex &va = vertices_[a], &vb = vertices_[b], &vc = vertices_[c];
    if (!Visible(va.position, vb.position, vc.position)) return;
    // The software renderer blends every translucent triangle through a scratch surface of its
    // own; opaque untextured triangles are written straight to the target when drawn unblended.
    bool opaque = !texture && va.color.a == 255 && vb.color.a == 255 && vc.color.a == 255;
    // Blended with alpha 0 everywhere it changes nothing (the design's parts before colouring).
    if (!texture && !keepInvisible_ && va.color.a == 0 && vb.color.a == 0 && vc.color.a == 0) return;
    // A batch is drawn with a single texture and blend mode, so the pending triangles go out
    // before either changes. Alternating between two textures therefore costs a flush at each
    // switch.
    if (texture != batchTexture_ || opaque != batchOpaque_) {
        FlushIndices();
        batchTexture_ = texture;
        batchOpaque_ = opaque;
    }
    indices_.insert(indices_.end(), {a, b, c});
}

bool DrawContext::Visible(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) const
{
    // Twice the signed area. Only zero is refused, so triangles of either winding are drawn,
    // mirrored ones included. The test comes before the culling switch and applies even with
    // culling off.
    float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (cross == 0) return false;  // degenerate: covers no pixel
    if (!culling_) return true;
    // Refused only when the three corners lie beyond the same side, so some triangles that miss
    // the box still pass. With a box from 0 to 100, the corners (-30,10), (10,-30), (-30,-30) are
    // kept although they cover none of it; the later clipping deals with those.
    if (a.x < cullX0_ && b.x < cullX0_ && c.x < cullX0_) return false;
    if (a.y < cullY0_ && b.y < cullY0_ && c.y < cullY0_) return false;
    if (a.x > cullX1_ && b.x > cullX1_ && c.x > cullX1_) return false;
    if (a.y > cullY1_ && b.y > cullY1_ && c.y > cullY1_) return false;
    return true;
}

// The result is a reference to one shared scratch table: the next call overwrites it, so it must
// be used up before another mesh is tinted. It is empty for a mesh without a palette.
const std::vector<SDL_Color>& DrawContext::TintedPalette(const Mesh& mesh, Color tint)
{
    // Each colour of the table tinted once, exactly as each vertex's would be.
    tintedScratch_.resize(mesh.palette.size());
    for (std::size_t k = 0; k < mesh.palette.size(); ++k)
        tintedScratch_[k] = ToSdlColor(mesh.palette[k] * tint);
    return tintedScratch_;
}

void DrawContext::AddMesh(const Mesh& mesh, const Affine2& m, Color tint, SDL_Texture* texture)
{
    if (mesh.indices.empty()) return;
    // Texture coordinates are used only when there is exactly one per position; otherwise the
    // vertices get (0, 0).
    bool hasUv = mesh.uvs.size() == mesh.positions.size();
    bool hasColor = mesh.HasColors();
    if (measure_) {
        // The mesh as stored and where it goes: cheaper than every vertex on screen.
        Measure& ms = *measure_;
        ms.geometry.Add(texture);
        ms.geometry.AddBytes(mesh.positions.data(), mesh.positions.size() * sizeof(Vec2));
        ms.geometry.AddBytes(mesh.indices.bytes(), mesh.indices.byteSize());
        if (hasUv) ms.geometry.AddBytes(mesh.uvs.data(), mesh.uvs.size() * sizeof(Vec2));
        for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) ms.geometry.Add(f);
        if (hasColor) {
            ms.colour.AddBytes(mesh.palette.data(), mesh.palette.size() * sizeof(Color));
            ms.colour.AddBytes(mesh.colorIndex.data(), mesh.colorIndex.size() * sizeof(uint16_t));
        }
        for (float f : {tint.r, tint.g, tint.b, tint.a}) ms.colour.Add(f);
        if (texture) ms.flat = false;
        // The palette is compared before tinting, so two colours that a tint makes equal, such as
        // any two under a black tint, still count as not flat.
        if (hasColor) {
            // A table holds each colour once (and only the colours its vertices use).
            const Color first = mesh.ColorAt(0);
            for (const Color& c : mesh.palette)
                if (!(c == first)) ms.flat = false;
            ms.Colour(ToSdlColor(first * tint));
        } else {
            ms.Colour(ToSdlColor(tint));
        }
        // Only the four corners of the local bounds are transformed. For a rotated mesh the
        // resulting box can be larger than the tightest one around its vertices.
        Rect b = mesh.Bounds();
        for (Vec2 p :
             {Vec2{b.x, b.y}, Vec2{b.x + b.w, b.y}, Vec2{b.x, b.y + b.h}, Vec2{b.x + b.w, b.y + b.h}}) {
            Vec2 q = m.Apply(p);
            ms.Point(q.x, q.y);
        }
        return;
    }
    if (capture_) {
        CaptureMesh(mesh, m, tint, texture);
        return;
    }
    // Index 0 of the mesh lands here. The vertices go in first, as a block, because the triangles
    // below refer to them by position and may append copies after them.
    int base = static_cast<int>(vertices_.size());
    vertices_.reserve(vertices_.size() + mesh.positions.size());
    const std::vector<SDL_Color>& tinted = TintedPalette(mesh, tint);
    const SDL_Color flat = ToSdlColor(tint);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec2 p = m.Apply(mesh.positions[i]) - targetOffset_;
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = hasColor ? tinted[mesh.colorIndex[i]] : flat;
        v.tex_coord = hasUv ? SDL_FPoint{mesh.uvs[i].x, mesh.uvs[i].y} : SDL_FPoint{0, 0};
        vertices_.push_back(v);
    }
    auto count = static_cast<uint32_t>(mesh.positions.size());
    std::size_t n = mesh.indices.size() - mesh.indices.size() % 3;
    // One message for each call, however many triangles of the mesh are broken.
    bool reported = false;
    // The indices' width chosen once, not for each index read.
    auto triangles = [&](const auto* idx) {
        for (std::size_t i = 0; i < n; i += 3) {
            const uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
            if (a >= count || b >= count || c >= count) {
                if (!reported) Log::Error("mesh index out of range; triangle skipped");
                reported = true;
                continue;
            }
            int ia = base + int(a), ib = base + int(b), ic = base + int(c);
            // Only opaque untextured triangles get vertices of their own, at the price of three
            // more each; blended and textured ones go on sharing the block added above.
            if (!texture && vertices_[ia].color.a == 255 && vertices_[ib].color.a == 255 &&
                vertices_[ic].color.a == 255)
                AddUnsharedTriangle(ia, ib, ic);
            else
                AddTriangle(ia, ib, ic, texture);
        }
    };
    if (mesh.indices.wide())
        triangles(mesh.indices.wideData());
    else
        triangles(mesh.indices.shortData());
}

void DrawContext::CaptureMesh(const Mesh& mesh, const Affine2& m, Color tint, SDL_Texture* texture)
{
    // Straight into the capture: only the triangles that cover a pixel once cut to whole pixels
    // (most of a fine outline's do not), without the batch in between.
    FlushIndices();
    // From here the vertices are prepared as in AddMesh, but in a scratch array of their own, so
    // vertices_ does not grow.
    const bool hasUv = mesh.uvs.size() == mesh.positions.size();
    const bool hasColor = mesh.HasColors();
    auto& v = meshScratch_;
    v.resize(mesh.positions.size());
    const SDL_Color flat = ToSdlColor(tint);
    const std::vector<SDL_Color>& tinted = TintedPalette(mesh, tint);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec2 p = m.Apply(mesh.positions[i]) - targetOffset_;
        v[i].position = {p.x, p.y};
        v[i].color = hasColor ? tinted[mesh.colorIndex[i]] : flat;
        v[i].tex_coord = hasUv ? SDL_FPoint{mesh.uvs[i].x, mesh.uvs[i].y} : SDL_FPoint{0, 0};
    }
    Capture& cap = *capture_;
    // The last run ends where `corners` ends, so triangles with the same texture can simply
    // lengthen it. A new run starts with a count of 0, and keeps it when no triangle below
    // survives.
    if (cap.runs.empty() || cap.runs.back().texture != texture)
        cap.runs.push_back({cap.corners.size(), 0, texture});
    cap.textured = cap.textured || texture;
    const auto count = static_cast<uint32_t>(v.size());
    const std::size_t n = mesh.indices.size() - mesh.indices.size() % 3;
    int kept = 0;
    const bool wide = mesh.indices.wide();
    const uint16_t* shortIdx = mesh.indices.shortData();
    const uint32_t* wideIdx = mesh.indices.wideData();
    for (std::size_t i = 0; i < n; i += 3) {
        const uint32_t a = wide ? wideIdx[i] : shortIdx[i], b = wide ? wideIdx[i + 1] : shortIdx[i + 1],
                       c = wide ? wideIdx[i + 2] : shortIdx[i + 2];
        // Skipped without a message, unlike in AddMesh.
        if (a >= count || b >= count || c >= count) continue;
        const SDL_Vertex &va = v[a], &vb = v[b], &vc = v[c];
        if (!texture && !keepInvisible_ && va.color.a == 0 && vb.color.a == 0 && vc.color.a == 0) continue;
        if (!Visible(va.position, vb.position, vc.position)) continue;
        // The area is taken again with the corners cut to whole pixels. A triangle at (0.2,0.2),
        // (0.9,0.3), (0.5,0.8) has an area, but its corners all become (0,0) and it is dropped.
        // The products are formed in long long, so large coordinates do not overflow them.
        const int ax = int(va.position.x), ay = int(va.position.y);
        const long long cross = (long long)(int(vb.position.x) - ax) * (int(vc.position.y) - ay) -
                                (long long)(int(vb.position.y) - ay) * (int(vc.position.x) - ax);
        if (cross == 0) continue;
        cap.corners.insert(cap.corners.end(), {va, vb, vc});
        ++kept;
    }
    // A run counts corners, not triangles, hence the factor of 3.
    cap.runs.back().count += std::size_t(kept) * 3;
    stats_.triangles += kept;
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

// Texture rows run downwards while the corners are given y up, so the lower corners take the
// larger row: with uv {0, 0, 1, 1} the lower-left corner reads (0, 1) and the upper-right one (1,
// 0).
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

// Empties indices_ whichever way it goes but keeps vertices_, since a shape still being added
// refers to them by position. The order of the tests matters: a capture takes the batch even when
// a surface is set or the call is only preparing.
void DrawContext::FlushIndices()
{
    if (indices_.empty()) return;
    if (preparing_ && !capture_ && !(cpu_ && batchTexture_)) {
        indices_.clear();  // made ahead of showing: only stretched sprites are worth making now
        return;
    }
    if (cpu_ && !capture_) {
        FlushIntoSurface();
        return;
    }
    if (capture_) {
        // The capture holds no indices: each one is replaced by a copy of its vertex, so the run
        // stays complete after vertices_ is cleared.
        Capture::Run run{capture_->corners.size(), indices_.size(), batchTexture_};
        for (int i : indices_) capture_->corners.push_back(vertices_[i]);
        capture_->runs.push_back(run);
        capture_->textured = capture_->textured || batchTexture_;
        stats_.triangles += static_cast<int>(indices_.size() / 3);
        indices_.clear();
        return;
    }
    // This mode governs untextured geometry only; for a textured batch SDL uses the blend mode set
    // on the texture.
    if (!batchTexture_)
        SDL_SetRenderDrawBlendMode(renderer_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0) {
        // Static, so a failure that repeats every frame is logged once for the whole run of the
        // program.
        static bool reported = false;
        if (!reported) Log::Error(std::string("drawing failed: ") + SDL_GetError());
        reported = true;
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices_.size() / 3);
    indices_.clear();
}

// Rounded outwards so that a partly covered pixel stays inside: edges at 10.3 and 20.2 give 10 to
// 21. Without culling the box is the whole view.
raster::Box DrawContext::CullBox() const
{
    if (!culling_) return {0, 0, int(viewW_), int(viewH_)};
    return {int(std::floor(cullX0_)), int(std::floor(cullY0_)), int(std::ceil(cullX1_)),
            int(std::ceil(cullY1_))};
}

// Looks among the image textures first, then the text ones. Null means neither holds the pixels,
// and FlushIntoSurface then leaves the drawing to SDL.
const raster::Picture* DrawContext::PixelsOfTexture(SDL_Texture* texture)
{
    if (const raster::Picture* p = textures_.PixelsOf(texture)) return p;
    return text_.PixelsOf(texture);
}

namespace {

raster::Corner CornerOf(const SDL_Vertex& v)
{
    // As SDL's software renderer takes a position: cut towards zero to a whole pixel.
    return {int(v.position.x), int(v.position.y), v.color.r, v.color.g, v.color.b, v.color.a};
}

}  // namespace

// Turns the batch into operations that may run after this call, even after vertices_ is cleared.
// They therefore capture copies or shared lists, never references to the batch or to cpu_.
void DrawContext::FlushIntoSurface()
{
    const raster::Box clip = CullBox();
    const std::size_t n = indices_.size() - indices_.size() % 3;
    const SDL_Vertex* v = vertices_.data();
    ++stats_.drawCalls;
    stats_.triangles += int(n / 3);
    const raster::Canvas into = cpu_;
    if (!batchTexture_) {
        // Set up once here; every band draws them clipped to its rows.
        auto triangles = std::make_shared<std::vector<raster::Triangle>>();
        triangles->reserve(n / 3);
        for (std::size_t i = 0; i < n; i += 3)
            triangles->emplace_back(CornerOf(v[indices_[i]]), CornerOf(v[indices_[i + 1]]),
                                    CornerOf(v[indices_[i + 2]]));
        // The list is shared because std::function must be copyable: a copy of the operation then
        // costs a pointer, not the triangles.
        Emit(clip, [into, triangles](const raster::Box& c) {
            for (const raster::Triangle& t : *triangles) raster::Draw(into, t, c);
        });
        indices_.clear();
        return;
    }
    const raster::Picture* src = PixelsOfTexture(batchTexture_);
    if (!src) {
        // There is nothing to stretch ahead of time without the pixels.
        if (preparing_) {
            indices_.clear();
            return;
        }
        // A texture made elsewhere: the renderer draws it into the same surface, in order.
        RunOps();
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(n));
        // SDL may hold geometry back to batch it. Flushing puts it into the surface now, before
        // the operations that come after it in drawing order.
        SDL_RenderFlush(renderer_);
        indices_.clear();
        return;
    }
    const raster::Canvas from = src->canvas();
    // Textured triangles in a row go as one operation, in order with the copies between them.
    struct Mapped
    {
        raster::Triangle t;
        int texel[3][2];
    };
    std::shared_ptr<std::vector<Mapped>> mapped;
    // Closes the current list of mapped triangles, if there is one, and leaves none open. It has
    // to run before any copy is emitted, or triangles that come earlier in the batch would be
    // painted over that copy.
    auto emitMapped = [&] {
        if (!mapped) return;
        Emit(clip, [into, from, list = std::move(mapped)](const raster::Box& c) {
            for (const Mapped& m : *list) raster::DrawTextured(into, m.t, m.texel, from, c);
        });
        mapped.reset();
    };
    // Each round uses up six indices for a rectangle or three for a single triangle, so after a
    // triangle the next six are tried afresh.
    for (std::size_t i = 0; i < n;) {
        // Two triangles making an upright rectangle (a sprite, a line of text): a stretched copy.
        if (i + 5 < n) {
            const SDL_Vertex* q[6];
            for (int k = 0; k < 6; ++k) q[k] = &v[indices_[i + std::size_t(k)]];
            float x0 = q[0]->position.x, x1 = x0, y0 = q[0]->position.y, y1 = y0;
            for (auto* p : q) {
                x0 = std::min(x0, p->position.x), x1 = std::max(x1, p->position.x);
                y0 = std::min(y0, p->position.y), y1 = std::max(y1, p->position.y);
            }
            bool rect = x1 > x0 && y1 > y0;
            // `u` holds the texture column at the left and right edge, `w` the texture row at the
            // top and bottom edge; the seen flags tell which are already known.
            float u[2] = {0, 0}, w[2] = {0, 0};
            bool seenU[2] = {false, false}, seenV[2] = {false, false};
            int corners = 0;
            for (auto* p : q) {
                const SDL_Color c = p->color, c0 = q[0]->color;
                rect = rect && (c.r == c0.r && c.g == c0.g && c.b == c0.b && c.a == c0.a);
                // Exact comparison works here because x0, x1, y0 and y1 were taken from these same
                // values.
                int cx = p->position.x == x0 ? 0 : p->position.x == x1 ? 1 : -1;
                int cy = p->position.y == y0 ? 0 : p->position.y == y1 ? 1 : -1;
                if (cx < 0 || cy < 0) {
                    rect = false;
                    break;
                }
                // One bit for each corner: top-left 1, top-right 2, bottom-left 4, bottom-right 8.
                // A sum of 15 means the six vertices reach all four.
                corners |= 1 << (cx + 2 * cy);
                // Along one edge the texture coordinate must not vary. A picture turned or skewed
                // inside an upright rectangle fails here and is mapped triangle by triangle.
                if (seenU[cx] && u[cx] != p->tex_coord.x) rect = false;
                if (seenV[cy] && w[cy] != p->tex_coord.y) rect = false;
                u[cx] = p->tex_coord.x, seenU[cx] = true;
                w[cy] = p->tex_coord.y, seenV[cy] = true;
            }
            // SDL copies the pair as a rectangle only when they share the diagonal from the top-left
            // to the bottom-right corner; otherwise it maps each triangle, and so does this.
            auto at = [](const SDL_Vertex* p, float x, float y) {
                return p->position.x == x && p->position.y == y;
            };
            auto inFirst = [&](float x, float y) {
                return at(q[0], x, y) || at(q[1], x, y) || at(q[2], x, y);
            };
            auto inSecond = [&](float x, float y) {
                return at(q[3], x, y) || at(q[4], x, y) || at(q[5], x, y);
            };
            // An upright AddQuad passes: its triangles 0, 1, 3 and 1, 2, 3 share the lower-right
            // and upper-left corners. Mirrored in one axis only, the quad shares the other
            // diagonal and fails.
            rect = rect && corners == 15 && inFirst(x0, y0) && inSecond(x0, y0) && inFirst(x1, y1) &&
                   inSecond(x1, y1) && !(inFirst(x1, y0) && inSecond(x1, y0)) &&
                   !(inFirst(x0, y1) && inSecond(x0, y1));
            if (rect) {
                const SDL_Color c = q[0]->color;
                // The bitwise and is 255 only when all four channels are, so opaque white gets the
                // value that changes nothing.
                const uint32_t mod =
                    (c.r & c.g & c.b & c.a) == 255 ? 0xffffffffu : raster::Premultiply(c.r, c.g, c.b, c.a);
                // As SDL turns a copy's rectangles into whole pixels.
                const int ix = int(x0), iy = int(y0);
                // The size is cut separately from the position: edges at 10.6 and 20.4 give a
                // start of 10 and a width of int(9.8) = 9, so the copy ends at 19, not at 20.
                const raster::Box to{ix, iy, ix + int(x1 - x0), iy + int(y1 - y0)};
                auto texel = [](float t, int size) { return int(std::lround(t * float(size))); };
                // The smaller coordinate comes first so the box is never inside out. Mirroring is
                // passed on separately, as u[0] > u[1] and w[0] > w[1].
                const raster::Box texels{
                    texel(std::min(u[0], u[1]), from.width), texel(std::min(w[0], w[1]), from.height),
                    texel(std::max(u[0], u[1]), from.width), texel(std::max(w[0], w[1]), from.height)};
                SDL_ScaleMode mode = SDL_ScaleModeNearest;
                SDL_GetTextureScaleMode(batchTexture_, &mode);
                const bool scaled = to.width() != texels.width() || to.height() != texels.height();
                // A stretched picture is asked for only when smoothing would matter: not for
                // nearest scaling, nor when the sizes already match. This call is the useful part
                // of a preparing pass, since Emit then drops the drawing itself.
                const raster::Picture* stretched =
                    mode != SDL_ScaleModeNearest && scaled
                        ? textures_.Stretched(batchTexture_, texels, to.width(), to.height(), u[0] > u[1],
                                              w[0] > w[1], preparing_)
                        : nullptr;
                emitMapped();
                if (stretched) {
                    // Captures the bare pointer, so the stretched picture has to stay alive until
                    // the operation has run.
                    Emit(clip, [into, to, stretched, mod](const raster::Box& c) {
                        raster::Copy(into, to.x0, to.y0, stretched->canvas(), stretched->box(), c, false,
                                     mod);
                    });
                } else {
                    // Reached for nearest scaling, equal sizes, or when Stretched gave no picture;
                    // the scaling is then done as part of the painting.
                    const bool flipX = u[0] > u[1], flipY = w[0] > w[1],
                               linear = mode != SDL_ScaleModeNearest;
                    Emit(clip, [into, to, from, texels, mod, flipX, flipY, linear](const raster::Box& c) {
                        raster::Stretch(into, to, from, texels, c, mod, false, flipX, flipY, linear);
                    });
                }
                i += 6;
                continue;
            }
        }
        int texel[3][2];
        raster::Corner c[3];
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& p = v[indices_[i + std::size_t(k)]];
            c[k] = CornerOf(p);
            // Cut down, not rounded as for rectangles: 0.99 of a width of 64 is 63.36 and gives
            // texel 63.
            texel[k][0] = int(p.tex_coord.x * float(from.width));
            texel[k][1] = int(p.tex_coord.y * float(from.height));
        }
        if (!mapped) mapped = std::make_shared<std::vector<Mapped>>();
        mapped->push_back({raster::Triangle(c[0], c[1], c[2]), {}});
        std::memcpy(mapped->back().texel, texel, sizeof texel);
        i += 3;
    }
    // The triangles after the last rectangle are still waiting in the open list.
    emitMapped();
    indices_.clear();
}

// `op` paints whatever part of the target lies in the box it is given. A queued one may be called
// several times, with different rows and on different threads, so it must only read what it
// captured.
void DrawContext::Emit(raster::Box clip, std::function<void(const raster::Box&)> op)
{
    if (preparing_) return;  // nothing reaches the target ahead of the frame that shows it
    if (!deferOps_) {
        op(clip);
        return;
    }
    // An operation wholly outside the area is never queued.
    clip = clip.Intersect(opsArea_);
    if (!clip.empty()) ops_.push_back({clip, std::move(op)});
}

void DrawContext::RunOps()
{
    if (ops_.empty()) return;
    const raster::Box area = opsArea_;
    // Each band goes through the whole list in order but paints only its own rows. Overlapping
    // shapes thus stack the same way however the area is split, and no two bands write the same
    // row.
    auto band = [&](int, int y0, int y1) {
        const raster::Box rows{area.x0, y0, area.x1, y1};
        for (const PaintOp& op : ops_)
            if (const raster::Box c = op.clip.Intersect(rows); !c.empty()) op.run(c);
    };
    // A small box is not worth waking the workers for.
    if (long(area.width()) * area.height() < 256L * 256)
        band(0, area.y0, area.y1);
    else
        raster::InBands(area.y0, area.y1, 1, 32, band);
    // The bands read ops_ by reference, so it may be emptied only once they have finished. This
    // also releases the shared triangle lists.
    ops_.clear();
}

void DrawContext::Flush()
{
    // The indices must go out first, as they point into vertices_. Flush does not itself run what
    // Emit has queued; that takes a call to RunOps.
    FlushIndices();
    vertices_.clear();
}

}  // namespace ink
