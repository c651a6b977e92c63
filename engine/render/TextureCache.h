#pragma once
// GPU copies of Textures for one SDL renderer, keyed by texture id. An upload is dropped once its
// Texture is gone (checked by Sweep, once per frame). Tinted copies (the pixels multiplied by a
// colour once, here) let a tinted sprite be drawn as a plain blended copy: SDL's software renderer
// takes several times longer for a copy it has to tint.
#include <memory>
#include <unordered_map>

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
    // The decoded pixels an upload was made from, or null (the texture is not one of these uploads,
    // or its picture is gone). Kept pictures are rasterised from them without the renderer.
    const PixelData* PixelsOf(SDL_Texture* uploaded) const;
    // The texture multiplied by `tint` (alpha included); the upload itself for opaque white. A copy
    // not asked for during kKeepFrames frames is dropped.
    SDL_Texture* Tinted(const std::shared_ptr<Texture>& texture, Color tint);
    // One white pixel tinted: a plain colour drawn as a stretched copy.
    SDL_Texture* Solid(Color colour);
    static constexpr long kKeepFrames = 120;
    std::size_t tintedCount() const { return tinted_.size(); }
    void Sweep();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry
    {
        std::weak_ptr<Texture> source;
        SDL_Texture* uploaded = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_map<const SDL_Texture*, uint64_t> byUpload_;
    struct Tint
    {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    std::unordered_map<uint64_t, std::unordered_map<uint32_t, Tint>> tinted_;  // by texture id, then tint
    std::shared_ptr<Texture> white_;
    long frame_ = 0;
};

}  // namespace ink
