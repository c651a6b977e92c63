#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace ink {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontDirectory)
    : renderer_(renderer), directory_(std::move(fontDirectory))
{
    if (TTF_Init() != 0) Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
}

TextCache::~TextCache()
{
    for (auto& [k, l] : lines_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold)
{
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = directory_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !reportedMissing_[bold]) {
        reportedMissing_[bold] = true;
        Log::Error("cannot open font " + path + ": " + TTF_GetError());
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

int TextCache::LineHeight(int pixelSize, bool bold)
{
    TTF_Font* f = Font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextCache::MeasureWidth(const std::string& text, int pixelSize, bool bold)
{
    TTF_Font* f = Font(pixelSize, bold);
    if (!f || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

const TextLine* TextCache::Line(const std::string& text, int pixelSize, bool bold)
{
    if (text.empty()) return nullptr;
    Key key{text, pixelSize, bold};
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = Font(pixelSize, bold);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::Error(std::string("cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    TextLine line;
    line.width = s->w;
    line.height = s->h;
    line.lastUsed = frame_;
    line.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!line.texture) {
        Log::Error(std::string("cannot upload text: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return &lines_.emplace(std::move(key), line).first->second;
}

void TextCache::EndFrame()
{
    ++frame_;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ink
