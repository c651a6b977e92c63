#pragma once
// GPU copies of Textures for one SDL renderer, keyed by texture id. An upload is dropped once its
// Texture is gone (checked by Sweep, once per frame).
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
};

}  // namespace ink
