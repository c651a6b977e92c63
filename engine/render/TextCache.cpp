/*
 * Opens fonts by size and weight, measures text with them and renders whole lines to textures,
 * keeping each result for later frames. Line and MeasureWidth both go through Font, which takes
 * the file's bytes from a store shared by the whole program. Each use stamps a line or width with
 * the current frame number, and EndFrame advances that number and drops what has gone stale. A
 * line's texture also indexes its premultiplied pixels, so a drawer holding just the texture can
 * reach them.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace ink {
namespace {

// A font file's bytes, read once for the whole program: each size of it is opened from memory
// instead of seeking through the file again (a screen's first frame opens several). Kept to the
// end, as the fonts opened from them read them while they are open.
const std::vector<uint8_t>* FontFile(const std::string& path)
{
    static std::mutex lock;
    // Allocated and not deleted, so the bytes are still there for a cache that is destroyed during
    // program exit.
    static auto* files = new std::map<std::string, std::unique_ptr<std::vector<uint8_t>>>();
    std::lock_guard held(lock);
    auto it = files->find(path);
    if (it == files->end()) {
        std::unique_ptr<std::vector<uint8_t>> bytes;
        // In one read: byte by byte through a stream buffer took milliseconds of a first frame.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
        if (size > 0 && in.seekg(0)) {
            bytes = std::make_unique<std::vector<uint8_t>>(std::size_t(size));
            if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) bytes.reset();
        }
        if (bytes && bytes->empty()) bytes.reset();
        // The vector sits behind a unique_ptr and entries are not removed, so a returned pointer
        // stays good while other files are added.
        it = files->emplace(path, std::move(bytes)).first;  // a missing file is not looked for again
    }
    return it->second.get();
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontDirectory)
    : renderer_(renderer), directory_(std::move(fontDirectory))
{
    if (TTF_Init() != 0) Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
}

// Must run while the renderer still exists, since the textures belong to it. Fonts are closed
// before TTF_Quit shuts their library down.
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
    TTF_Font* font = nullptr;
    // The 1 makes SDL_ttf close the memory stream together with the font; the bytes under it are
    // not freed by that.
    if (const std::vector<uint8_t>* bytes = FontFile(path))
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1, pixelSize);
    else
        SDL_SetError("the file cannot be read");
    // Indexed by weight, not size: a missing bold file is reported once, however many sizes are
    // asked for.
    if (!font && !reportedMissing_[bold]) {
        reportedMissing_[bold] = true;
        Log::Error("cannot open font " + path + ": " + TTF_GetError());
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failure is stored as null too, so the same size and weight is not tried again.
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
    if (text.empty()) return 0;
    // Wrapped labels measure their words and lines every frame they are drawn (and measured).
    WidthKey key{text, pixelSize, bold};
    if (auto it = widths_.find(key); it != widths_.end()) {
        it->second.lastUsed = frame_;
        return it->second.width;
    }
    TTF_Font* f = Font(pixelSize, bold);
    // Failures return 0 without being stored, so a stored width is a real measurement.
    if (!f) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    widths_.emplace(std::move(key), Width{w, frame_});
    return w;
}

const TextLine* TextCache::Line(const std::string& text, int pixelSize, bool bold, SDL_Color ink)
{
    if (text.empty()) return nullptr;
    // Colour is part of the key, so one text in two colours makes two lines. The channels pack as
    // 0xRRGGBB: red 255, green 128, blue 0 gives 0xff8000. Alpha is left out, so fading a line
    // reuses its texture.
    Key key{text, pixelSize, bold, uint32_t(ink.r) << 16 | uint32_t(ink.g) << 8 | ink.b};
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = Font(pixelSize, bold);
    if (!f) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{ink.r, ink.g, ink.b, 255});
    if (!rendered) {
        Log::Error(std::string("cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    // In the target's byte order, which the software renderer blends fastest.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) {
        Log::Error(std::string("cannot convert text: ") + SDL_GetError());
        return nullptr;
    }
    TextLine line;
    line.width = s->w;
    line.height = s->h;
    line.lastUsed = frame_;
    line.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (line.texture) SDL_UpdateTexture(line.texture, nullptr, s->pixels, s->pitch);
    const uint8_t white[4] = {255, 255, 255, 255};
    // The row stride is the surface's pitch, which can be more than width * 4. White as the tint
    // leaves the colours as rendered.
    raster::PremultiplyInto(line.pixels, static_cast<const uint8_t*>(s->pixels), s->w, s->h,
                            std::size_t(s->pitch), white);
    SDL_FreeSurface(s);
    if (!line.texture) {
        Log::Error(std::string("cannot upload text: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    // Map nodes do not move when others are added or erased, so byTexture_ and callers can hold
    // this address until EndFrame drops the line.
    const TextLine* kept = &lines_.emplace(std::move(key), std::move(line)).first->second;
    byTexture_[kept->texture] = kept;
    return kept;
}

const raster::Picture* TextCache::PixelsOf(SDL_Texture* texture) const
{
    auto it = byTexture_.find(texture);
    return it == byTexture_.end() ? nullptr : &it->second->pixels;
}

void TextCache::EndFrame()
{
    ++frame_;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // A line last used in frame 10 survives while frame_ is at most 130 and goes when it
        // reaches 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            // The index entry goes first, while the line still holds the texture it is keyed by.
            byTexture_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = widths_.begin(); it != widths_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? widths_.erase(it) : std::next(it);
}

}  // namespace ink
