#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace ink {

TextureCache::~TextureCache()
{
    for (auto& [id, e] : entries_)
        if (e.uploaded) SDL_DestroyTexture(e.uploaded);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture)
{
    if (!texture) return nullptr;
    auto it = entries_.find(texture->id());
    if (it != entries_.end()) return it->second.uploaded;
    Entry e;
    e.source = texture;
    const PixelData& px = texture->pixels();
    e.uploaded =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    if (!e.uploaded) {
        Log::Error(std::string("cannot upload a texture: ") + SDL_GetError());
    } else {
        SDL_UpdateTexture(e.uploaded, nullptr, px.rgba.data(), px.width * 4);
        SDL_SetTextureBlendMode(e.uploaded, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.uploaded, SDL_ScaleModeLinear);
    }
    return entries_.emplace(texture->id(), e).first->second.uploaded;
}

void TextureCache::Sweep()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            if (it->second.uploaded) SDL_DestroyTexture(it->second.uploaded);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ink
