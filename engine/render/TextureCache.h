#pragma once
// GPU copies of Textures for one SDL renderer, keyed by texture id. An upload is dropped once its
// Texture is gone (checked by Sweep, once per frame). Tinted copies (the pixels multiplied by a
// colour once, here) let a tinted sprite be drawn as a plain blended copy: SDL's software renderer
// takes several times longer for a copy it has to tint.
#include <memory>
#include <unordered_map>

#include "engine/render/Raster.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ink {

class TextureCache
{
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Uploads on first use; nullptr (logged once) when the renderer refuses the texture.
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
    // The pixels of an upload or tinted copy made here, premultiplied, or null (not made here, or
    // its picture is gone): pictures are drawn from them without the renderer.
    const raster::Picture* PixelsOf(SDL_Texture* uploaded);
    // The texture multiplied by `tint` (alpha included); the upload itself for opaque white. A copy
    // not asked for during kKeepFrames frames is dropped.
    SDL_Texture* Tinted(const std::shared_ptr<Texture>& texture, Color tint);
    // One white pixel tinted: a plain colour drawn as a stretched copy.
    SDL_Texture* Solid(Color colour);
    // The texels `from` of a texture made here stretched (linear, as SDL samples a texture set to
    // it) to width x height, premultiplied; kept while asked for, so a sprite stretched over an
    // interface element is resampled once, not every time it is drawn. Null the first frame a
    // size is asked for (and when it cannot be made): the caller stretches it as it draws.
    // `now`: made and kept at the first asking (a drawing made ready ahead of its frame).
    const raster::Picture* Stretched(SDL_Texture* texture, raster::Box from, int width, int height,
                                     bool flipX, bool flipY, bool now = false);
    std::size_t stretchedCount() const { return stretched_.size(); }
    static constexpr long kKeepFrames = 120;
    // Drawing into a surface, tinted copies are drawn from their pixels only: the texture made for
    // one is a one-pixel stand-in, not an upload of the whole copy.
    void SetPixelsOnly(bool on);
    std::size_t tintedCount() const { return tinted_.size(); }
    void Sweep();
    std::size_t size() const { return entries_.size(); }
    // Every upload, tinted copy and stretch made here gone (memory is short, or the renderer lost
    // its textures); each is made again from its Texture when next asked for. Returns how many
    // SDL textures there were.
    std::size_t DropAll();
    // The memory held here: whole uploads and the premultiplied copies of their pixels, tinted
    // copies, stretched sprites.
    struct Memory
    {
        std::size_t uploads = 0, tinted = 0, stretched = 0;
    };
    Memory Bytes() const;
    // Drops, least recently used first, stretched sprites past `stretched` bytes and tinted
    // copies past `tinted`; never one asked for this frame or the last. Uploads stay while their
    // Texture lives (a kept one is drawn from again and again); their premultiplied pixels past
    // `pixels` bytes go and are made again when next drawn.
    void Trim(std::size_t stretched, std::size_t tinted, std::size_t pixels);

  private:
    struct Entry
    {
        std::weak_ptr<Texture> source;
        SDL_Texture* uploaded = nullptr;
        raster::Picture pixels;  // premultiplied, made when first asked for
        long lastUsed = 0;       // the frame its pixels were last asked for
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_map<const SDL_Texture*, uint64_t> byUpload_;
    std::unordered_map<const SDL_Texture*, const raster::Picture*> tintPixels_;
    struct Tint
    {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        raster::Picture pixels;  // premultiplied
        long lastUsed = 0;
    };
    std::unordered_map<uint64_t, std::unordered_map<uint32_t, Tint>> tinted_;  // by texture id, then tint
    struct Stretch
    {
        raster::Picture picture;
        long lastUsed = 0;
    };
    struct StretchKey
    {
        const SDL_Texture* texture;
        raster::Box from;
        int width, height;
        bool flipX, flipY;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash
    {
        std::size_t operator()(const StretchKey& k) const;
    };
    std::unordered_map<StretchKey, Stretch, StretchHash> stretched_;
    std::unordered_map<StretchKey, long, StretchHash> firstAsked_;  // the frame a size was first asked for
    std::shared_ptr<Texture> white_;
    long frame_ = 0;
    bool pixelsOnly_ = false;
    void DropTinted();
    SDL_Texture* StandIn();
};

}  // namespace ink
