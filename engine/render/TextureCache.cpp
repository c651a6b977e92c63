/*
 * Makes SDL textures and premultiplied pixel copies from Texture objects, plain, tinted or
 * stretched to a size. Get and Tinted hand out an SDL texture, and PixelsOf leads from that
 * pointer back to pixels: through tintPixels_ for tints, through byUpload_ and entries_ for plain
 * uploads. Stretched takes its source from PixelsOf. Sources are held weakly, so a picture's
 * copies are swept once nobody else keeps it. Ages are measured against frame_, which Sweep
 * advances, so Sweep has to run once per frame.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RasterWorkers.h"

namespace ink {

TextureCache::~TextureCache()
{
    for (auto& [id, e] : entries_)
        if (e.uploaded) SDL_DestroyTexture(e.uploaded);
    for (auto& [id, tints] : tinted_)
        for (auto& [key, t] : tints)
            if (t.texture) SDL_DestroyTexture(t.texture);
}

// Destroys the textures, then empties every map that names them or was made from them, so no
// lookup can reach a dead pointer. Texture pointers and pictures handed out earlier are invalid
// afterwards. The count covers tinted copies as well as plain uploads.
std::size_t TextureCache::DropAll()
{
    std::size_t dropped = 0;
    for (auto& [id, e] : entries_)
        if (e.uploaded) SDL_DestroyTexture(e.uploaded), ++dropped;
    for (auto& [id, tints] : tinted_)
        for (auto& [key, t] : tints)
            if (t.texture) SDL_DestroyTexture(t.texture), ++dropped;
    entries_.clear();
    byUpload_.clear();
    tinted_.clear();
    tintPixels_.clear();
    stretched_.clear();
    firstAsked_.clear();
    return dropped;
}

// Returns a copy of the picture multiplied by `colour`, one per texture and rounded colour. If the
// upload fails, the entry stays without a texture, so the next call tries again.
SDL_Texture* TextureCache::Tinted(const std::shared_ptr<Texture>& texture, Color colour)
{
    if (!texture) return nullptr;
    // Rounding to bytes lets nearly equal colours share a copy: 0.5 and 0.501 both become 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const SDL_Color tint{q(colour.r), q(colour.g), q(colour.b), q(colour.a)};
    // Plain white changes nothing, so the ordinary upload serves and no second copy is made.
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) return Get(texture);
    // Red sits in the lowest byte: {255, 128, 0, 255} packs to 0xFF0080FF.
    const uint32_t key =
        uint32_t(tint.r) | uint32_t(tint.g) << 8 | uint32_t(tint.b) << 16 | uint32_t(tint.a) << 24;
    Tint& t = tinted_[texture->id()][key];
    t.lastUsed = frame_;
    if (t.texture) return t.texture;
    t.source = texture;
    const PixelData& px = texture->pixels();
    const uint8_t tint8[4] = {tint.r, tint.g, tint.b, tint.a};
    raster::PremultiplyInto(t.pixels, px.rgba.data(), px.width, px.height, std::size_t(px.width) * 4, tint8);
    if (pixelsOnly_) {
        t.texture = StandIn();
    } else {
        std::vector<uint8_t> out(px.rgba.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Divides by 255 with rounding, without a division: 200 * 128 + 128 = 25728, then
            // (25728 + 100) >> 8 = 100, and 25600 / 255 is 100.4. The index i & 3 picks the
            // channel's own tint, and colour is not multiplied by alpha here, as the texture is
            // blended with straight alpha.
            uint32_t v = px.rgba[i] * tint8[i & 3] + 128;
            out[i] = uint8_t((v + (v >> 8)) >> 8);
        }
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width,
                                      px.height);
        if (t.texture) SDL_UpdateTexture(t.texture, nullptr, out.data(), px.width * 4);
    }
    if (!t.texture) {
        Log::Error(std::string("cannot upload a tinted texture: ") + SDL_GetError());
        return nullptr;
    }
    // Holds the address of the pixels inside the Tint, so this entry must be removed wherever the
    // Tint is.
    tintPixels_[t.texture] = &t.pixels;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    return t.texture;
}

void TextureCache::DropTinted()
{
    for (auto& [id, tints] : tinted_)
        for (auto& [key, t] : tints)
            if (t.texture) SDL_DestroyTexture(t.texture);
    tinted_.clear();
    tintPixels_.clear();
    // Stretches of plain uploads go too, though their sources remain; they are built again when
    // asked for.
    stretched_.clear();
}

void TextureCache::SetPixelsOnly(bool on)
{
    if (on == pixelsOnly_) return;
    pixelsOnly_ = on;
    DropAll();
}

SDL_Texture* TextureCache::StandIn()
{
    // Drawing into a surface, an upload is drawn from its premultiplied pixels only: the texture
    // is a one-pixel name for them, not a second copy of the picture.
    static const uint8_t white[4] = {255, 255, 255, 255};
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (t) SDL_UpdateTexture(t, nullptr, white, 4);
    return t;
}

// A single white texel, tinted, serves for any flat colour. Keeping white_ for the cache's life
// keeps its id, so each colour's copy is found again instead of being made on every call.
SDL_Texture* TextureCache::Solid(Color colour)
{
    if (!white_) {
        PixelData px;
        px.width = px.height = 1;
        px.rgba = {255, 255, 255, 255};
        white_ = Texture::FromPixels(std::move(px));
    }
    SDL_Texture* t = Tinted(white_, colour);
    // Tinted and Get set linear scaling when they make a texture; this replaces it for the
    // one-texel ones.
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

// Uploads on first use and finds the result by the texture's id afterwards. A failed upload is
// stored as null as well, so it is logged once and not tried again until DropAll clears the entry.
SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture)
{
    if (!texture) return nullptr;
    auto it = entries_.find(texture->id());
    if (it != entries_.end()) return it->second.uploaded;
    Entry e;
    e.source = texture;
    const PixelData& px = texture->pixels();
    e.uploaded = pixelsOnly_ ? StandIn()
                             : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 px.width, px.height);
    if (!e.uploaded) {
        Log::Error(std::string("cannot upload a texture: ") + SDL_GetError());
    } else if (pixelsOnly_) {
        // The stand-in carries the settings the pixels are drawn with (linear stretching).
        SDL_SetTextureBlendMode(e.uploaded, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.uploaded, SDL_ScaleModeLinear);
    } else {
        SDL_UpdateTexture(e.uploaded, nullptr, px.rgba.data(), px.width * 4);
        SDL_SetTextureBlendMode(e.uploaded, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.uploaded, SDL_ScaleModeLinear);
    }
    if (e.uploaded) byUpload_[e.uploaded] = texture->id();
    return entries_.emplace(texture->id(), e).first->second.uploaded;
}

// Finds the premultiplied pixels behind a texture from Get or Tinted. Tints already have theirs;
// for a plain upload they are made on the first request, and again after Trim has emptied them.
// Returns null for a texture not made here or one whose source is gone.
const raster::Picture* TextureCache::PixelsOf(SDL_Texture* uploaded)
{
    if (auto t = tintPixels_.find(uploaded); t != tintPixels_.end()) return t->second;
    auto id = byUpload_.find(uploaded);
    if (id == byUpload_.end()) return nullptr;
    auto e = entries_.find(id->second);
    if (e == entries_.end()) return nullptr;
    auto source = e->second.source.lock();
    if (!source) return nullptr;
    e->second.lastUsed = frame_;
    if (e->second.pixels.px.empty()) {
        const PixelData& px = source->pixels();
        const uint8_t white[4] = {255, 255, 255, 255};
        raster::PremultiplyInto(e->second.pixels, px.rgba.data(), px.width, px.height,
                                std::size_t(px.width) * 4, white);
    }
    return &e->second.pixels;
}

std::size_t TextureCache::StretchHash::operator()(const StretchKey& k) const
{
    // Both flips fold into one number from 0 to 3, so with the rest equal the four combinations
    // hash differently.
    std::size_t h = std::hash<const void*>()(k.texture);
    for (int v :
         {k.from.x0, k.from.y0, k.from.x1, k.from.y1, k.width, k.height, int(k.flipX) + 2 * int(k.flipY)})
        h = h * 1000003u ^ std::size_t(v);
    return h;
}

// Returns the `from` part of a texture's pixels scaled to width x height, or null when the caller
// should draw it without a kept copy. With `now` the picture is built at once; otherwise a size
// first asked for in frame 10 gets null throughout that frame and is built when asked for in frame
// 11.
const raster::Picture* TextureCache::Stretched(SDL_Texture* texture, raster::Box from, int width, int height,
                                               bool flipX, bool flipY, bool now)
{
    if (width <= 0 || height <= 0 || width * height > 4096 * 4096) return nullptr;
    StretchKey key{texture, from, width, height, flipX, flipY};
    auto it = stretched_.find(key);
    if (it != stretched_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.picture;
    }
    // A size asked for in one frame only (a panel whose scale tweens, a screen's first frame) is
    // stretched straight into the frame by the caller, in its bands; one asked for again in a later
    // frame is kept.
    if (auto first = firstAsked_.find(key); now) {
        if (first != firstAsked_.end()) firstAsked_.erase(first);
    } else if (first == firstAsked_.end()) {
        firstAsked_.emplace(key, frame_);
        return nullptr;
    } else if (first->second == frame_) {
        return nullptr;
    } else {
        firstAsked_.erase(first);
    }
    // Looked up before the entry is created, so a texture without pixels leaves no empty stretch
    // behind for later calls to find.
    const raster::Picture* src = PixelsOf(texture);
    if (!src) return nullptr;
    Stretch& st = stretched_[key];
    st.lastUsed = frame_;
    // A screen's panels and portraits are stretched on its first frame: in bands of rows on the
    // raster workers.
    st.picture.Reset(width, height);
    const raster::Box all{0, 0, width, height};
    const raster::Canvas into = st.picture.canvas();
    const raster::Canvas texels = src->canvas();
    // Each band passes the same whole target box and differs only in its rows, so the bands write
    // to separate parts of the picture.
    raster::InBands(0, height, 1, 32, [&](int, int y0, int y1) {
        raster::Stretch(into, all, texels, from, raster::Box{0, y0, width, y1}, 0xffffffffu, true, flipX,
                        flipY, true);
    });
    return &st.picture;
}

TextureCache::Memory TextureCache::Bytes() const
{
    Memory m;
    auto textureBytes = [&](SDL_Texture* t) -> std::size_t {
        int w = 0, h = 0;
        if (pixelsOnly_ || !t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
        return std::size_t(w) * std::size_t(h) * 4;
    };
    for (const auto& [id, e] : entries_) m.uploads += e.pixels.px.capacity() * 4 + textureBytes(e.uploaded);
    for (const auto& [id, tints] : tinted_)
        for (const auto& [key, t] : tints) m.tinted += t.pixels.px.capacity() * 4 + textureBytes(t.texture);
    for (const auto& [key, st] : stretched_) m.stretched += st.picture.px.capacity() * 4;
    return m;
}

// Each kind of copy has its own budget and gives up its oldest first. Whatever was used in this
// frame or the last stays, so a budget can remain exceeded. Pictures freed here are made again
// when next needed.
void TextureCache::Trim(std::size_t stretchedBudget, std::size_t tintedBudget, std::size_t pixelsBudget)
{
    const Memory now = Bytes();
    if (now.stretched > stretchedBudget) {
        // Keys are copied, so they stay usable while entries are erased from the map.
        std::vector<std::pair<long, StretchKey>> byAge;
        for (const auto& [key, st] : stretched_)
            if (frame_ - st.lastUsed > 1) byAge.push_back({st.lastUsed, key});
        std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t bytes = now.stretched;
        for (const auto& [used, key] : byAge) {
            if (bytes <= stretchedBudget) break;
            auto it = stretched_.find(key);
            bytes -= it->second.picture.px.capacity() * 4;
            stretched_.erase(it);
        }
    }
    if (now.tinted > tintedBudget) {
        std::vector<std::tuple<long, uint64_t, uint32_t>> byAge;
        for (const auto& [id, tints] : tinted_)
            for (const auto& [key, t] : tints)
                if (frame_ - t.lastUsed > 1) byAge.push_back({t.lastUsed, id, key});
        // Tuples compare the last use first; texture id and colour only settle ties.
        std::sort(byAge.begin(), byAge.end());
        std::size_t bytes = now.tinted;
        for (const auto& [used, id, key] : byAge) {
            if (bytes <= tintedBudget) break;
            auto& tints = tinted_.at(id);
            Tint& t = tints.at(key);
            bytes -= t.pixels.px.capacity() * 4;
            // A stretch made from this copy goes with it: it names the copy's texture.
            std::erase_if(stretched_, [&](const auto& kv) { return kv.first.texture == t.texture; });
            tintPixels_.erase(t.texture);
            if (t.texture) SDL_DestroyTexture(t.texture);
            tints.erase(key);
            // Comes last, because `tints` and `t` refer into the element being erased.
            if (tints.empty()) tinted_.erase(id);
        }
    }
    // Counts only the premultiplied copies of plain uploads. The entry and its texture stay, so
    // pointers from Get remain good and PixelsOf refills the emptied picture from its source.
    std::size_t pixels = 0;
    for (const auto& [id, e] : entries_) pixels += e.pixels.px.capacity() * 4;
    if (pixels > pixelsBudget) {
        std::vector<std::pair<long, uint64_t>> byAge;
        for (const auto& [id, e] : entries_)
            if (!e.pixels.px.empty() && frame_ - e.lastUsed > 1) byAge.push_back({e.lastUsed, id});
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [used, id] : byAge) {
            if (pixels <= pixelsBudget) break;
            raster::Picture& p = entries_.at(id).pixels;
            pixels -= p.px.capacity() * 4;
            p = raster::Picture{};
        }
    }
}

// Moves to the next frame and drops what has outlived its use. Stretched and tinted copies age
// out; plain uploads stay for as long as their source lives, however long ago they were drawn.
void TextureCache::Sweep()
{
    ++frame_;
    for (auto it = firstAsked_.begin(); it != firstAsked_.end();)
        it = frame_ - it->second > 2 ? firstAsked_.erase(it) : std::next(it);
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        // A stretch knows its source only by texture pointer; once neither map has that pointer,
        // it goes whatever its age.
        const bool gone = !byUpload_.count(it->first.texture) && !tintPixels_.count(it->first.texture);
        it = gone || frame_ - it->second.lastUsed > kKeepFrames ? stretched_.erase(it) : std::next(it);
    }
    for (auto it = tinted_.begin(); it != tinted_.end();) {
        for (auto t = it->second.begin(); t != it->second.end();) {
            if (t->second.source.expired() || frame_ - t->second.lastUsed > kKeepFrames) {
                // Removed before the Tint is erased, since tintPixels_ points at pixels inside it.
                tintPixels_.erase(t->second.texture);
                if (t->second.texture) SDL_DestroyTexture(t->second.texture);
                t = it->second.erase(t);
            } else {
                ++t;
            }
        }
        it = it->second.empty() ? tinted_.erase(it) : std::next(it);
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            byUpload_.erase(it->second.uploaded);
            if (it->second.uploaded) SDL_DestroyTexture(it->second.uploaded);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ink
