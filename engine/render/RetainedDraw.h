#pragma once
// Retained drawing: what a renderer drew is kept as a texture at its screen position and redrawn
// from there (two textured triangles) while nothing that decides its pixels has changed. The
// software renderer pays per triangle and per pixel of each triangle's box; a kept texture costs
// one blended copy.
#include <SDL.h>

#include <array>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Raster.h"

namespace ink {

// Everything that decides a retained drawing's pixels. `content` is the drawn data (kept alive
// by the cache, so a new document can never reuse the address of a cached one).
// A drawer's flag: its moved copies, drawn turned, are sampled smoothly rather than by nearest
// texel (for small pictures that keep turning, whose stair-stepped edges would show as they move).
inline constexpr unsigned kRetainedSmoothTurns = 1u << 16;

struct RetainedSignature
{
    std::shared_ptr<const void> content;
    Affine2 toScreen;
    SDL_Color tint{255, 255, 255, 255};
    unsigned flags = 0;
    std::array<float, 12> params{};  // anything else the drawer's pixels depend on

    bool operator==(const RetainedSignature& o) const;
    // Equal but for the screen transform.
    bool SameContent(const RetainedSignature& o) const;
};

class RetainedCache
{
  public:
    struct Entry
    {
        RetainedSignature cached, seen;  // what the texture shows; what was drawn last frame
        SDL_Texture* texture = nullptr;
        SDL_Rect area{0, 0, 0, 0};   // screen pixels the texture covers
        bool renderTarget = false;   // the texture can be drawn into by the renderer
        bool changed = false;        // this frame's signature differs from the last frame's
        bool changedBefore = false;  // and the last frame's from the one before
        bool shownExact = true;      // the screen shows it as drawn, not a moved copy
        bool cheap = false;          // a few triangles: drawn directly while it moves
        raster::Tiles tiles;         // which parts of the texture are opaque, and which empty
        raster::Picture pixels;      // drawing into a surface here: the picture itself, no texture
        bool kept() const { return texture || !pixels.px.empty(); }
        long lastUsed = 0;
    };

    explicit RetainedCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RetainedCache();
    RetainedCache(const RetainedCache&) = delete;
    RetainedCache& operator=(const RetainedCache&) = delete;

    Entry& For(const void* owner);
    Entry* Find(const void* owner);
    // Once per frame: drops the entries of owners not drawn for kKeepFrames frames (a screen shown
    // again soon finds its pictures kept).
    void Sweep();
    static constexpr long kKeepFrames = 300;
    void Clear();
    std::size_t size() const { return entries_.size(); }
    // The memory the kept pictures hold (their pixels, or their textures' as the renderer keeps
    // them).
    std::size_t Bytes() const;
    // Drops the pictures drawn least recently until at most `budget` bytes are kept; never one
    // drawn this frame or the last (a screen being shown keeps its pictures whatever it costs).
    void Trim(std::size_t budget);

  private:
    SDL_Renderer* renderer_;
    std::unordered_map<const void*, Entry> entries_;
    long frame_ = 0;
};

// Turns colours blended over transparent black (premultiplied by alpha) back into plain colours
// with alpha, so the texture blends over the screen as the triangles would have.
void UnpremultiplyRgba(uint8_t* rgba, std::size_t pixelCount);

}  // namespace ink
