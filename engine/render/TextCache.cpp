/*
 * Turns a string, size, face and colour into a texture plus premultiplied pixels, and keeps both
 * for later frames. Line looks in lines_ first; otherwise it renders through Font, or through
 * RenderFallback when the face has none, and records the texture in byTexture_ so that PixelsOf
 * can lead from it to the pixels. Ages are measured against frame_, which EndFrame advances, so
 * nothing grows old unless that is called each frame. Pointers from Line and PixelsOf last only
 * until their line is dropped.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_test_font.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace ink {
namespace {

// Guards g_fonts. DefaultFonts returns a copy, so its caller reads the faces without holding the
// lock.
std::mutex g_fontsLock;
FontFiles g_fonts;

// The built-in font's cells are 8 pixels square and a line 10 high: scaled by whole pixels to about
// the size of the face it stands in for (a little smaller, as its cells are wide).
int FallbackScale(int pixelSize)
{
    // Rounds pixelSize / 12 to the nearest whole number, but at least 1: 17 gives 23 / 12 = 1, 18
    // gives 24 / 12 = 2.
    return std::max(1, (pixelSize + 6) / 12);
}

std::size_t CodePoints(const std::string& text)
{
    std::size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so an accented e stored as C3
    // A9 counts once.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void SetDefaultFonts(FontFiles files)
{
    std::lock_guard held(g_fontsLock);
    g_fonts = std::move(files);
}

FontFiles DefaultFonts()
{
    std::lock_guard held(g_fontsLock);
    return g_fonts;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer)
{
    // A failure is only logged: Font then opens nothing, and text falls back to the built-in font.
    if (TTF_Init() != 0) Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
}

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts) : TextCache(renderer)
{
    // Set even when `fonts` is empty, so a cache given its own faces never picks up the default
    // ones.
    ownFonts_ = true;
    givenFonts_ = std::move(fonts);
}

TextCache::~TextCache()
{
    // Textures belong to the renderer, so the cache has to be destroyed before it. Fonts are
    // closed before TTF_Quit, and the file bytes in kept_ are released only after this body, when
    // no font reads them any more.
    for (auto& [k, l] : lines_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

FontFiles TextCache::FacesNow() const
{
    return ownFonts_ ? givenFonts_ : DefaultFonts();
}

// Opens a face once per size and remembers the outcome, a failure included. A size that has been
// asked for therefore keeps its result even if SetDefaultFonts is called later; only sizes not yet
// opened see the new files.
TTF_Font* TextCache::Font(int pixelSize, bool bold)
{
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const FontFiles faces = FacesNow();
    const std::shared_ptr<const std::vector<uint8_t>>& bytes = bold ? faces.bold : faces.regular;
    TTF_Font* font = nullptr;
    if (bytes && !bytes->empty()) {
        // SDL_RWFromConstMem reads the bytes in place without copying them; the 1 makes SDL_ttf
        // close the stream itself.
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1, pixelSize);
        // The font reads its file while it is open.
        if (font) kept_.push_back(bytes);
    } else {
        SDL_SetError("no font file was given");
    }
    if (!font && !reportedMissing_[bold]) {
        reportedMissing_[bold] = true;
        Log::Error(std::string("cannot open the ") + (bold ? "bold" : "regular") +
                   " font: " + TTF_GetError() + "; drawing with the built-in one");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

int TextCache::LineHeight(int pixelSize, bool bold)
{
    TTF_Font* f = Font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : FONT_LINE_HEIGHT * FallbackScale(pixelSize);
}

// Widths are remembered apart from rendered lines, so measuring makes no texture. A failed
// measurement returns 0 and is not stored, so the next call tries again.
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
    int w = 0, h = 0;
    // The same sum RenderFallback sizes its surface by, so measured and drawn widths agree: five
    // characters at size 24 are 5 * 8 * 2 = 80 pixels.
    if (!f)
        w = int(CodePoints(text)) * FONT_CHARACTER_SIZE * FallbackScale(pixelSize);
    else if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0)
        return 0;
    widths_.emplace(std::move(key), Width{w, frame_});
    return w;
}

const TextLine* TextCache::Line(const std::string& text, int pixelSize, bool bold, SDL_Color ink)
{
    if (text.empty()) return nullptr;
    // Colour is part of the key as 0xRRGGBB. Alpha is left out, so inks differing only in alpha
    // share one line.
    Key key{text, pixelSize, bold, uint32_t(ink.r) << 16 | uint32_t(ink.g) << 8 | ink.b};
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = Font(pixelSize, bold);
    SDL_Surface* rendered = f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{ink.r, ink.g, ink.b, 255})
                              : RenderFallback(text, pixelSize, ink);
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
    if (pixelsOnly_) {
        // Each line still gets a texture of its own here, because byTexture_ tells lines apart by
        // that pointer.
        static const uint8_t white[4] = {255, 255, 255, 255};
        line.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (line.texture) SDL_UpdateTexture(line.texture, nullptr, white, 4);
    } else {
        line.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (line.texture) SDL_UpdateTexture(line.texture, nullptr, s->pixels, s->pitch);
    }
    const uint8_t white[4] = {255, 255, 255, 255};
    // White leaves the rendered colours as they are apart from the premultiplying. The surface's
    // own pitch is passed because its rows may be padded.
    raster::PremultiplyInto(line.pixels, static_cast<const uint8_t*>(s->pixels), s->w, s->h,
                            std::size_t(s->pitch), white);
    SDL_FreeSurface(s);
    if (!line.texture) {
        Log::Error(std::string("cannot upload text: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    // Elements of a std::map stay where they are while others come and go, so byTexture_ and
    // callers can hold this address until the line itself is erased.
    const TextLine* kept = &lines_.emplace(std::move(key), std::move(line)).first->second;
    byTexture_[kept->texture] = kept;
    return kept;
}

// Draws the text at the bitmap font's own size, then enlarges it by a whole factor. The caller
// frees the returned surface; null means a surface could not be made.
SDL_Surface* TextCache::RenderFallback(const std::string& text, int pixelSize, SDL_Color ink) const
{
    const int cells = int(CodePoints(text));
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, cells * FONT_CHARACTER_SIZE, FONT_LINE_HEIGHT, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!small) return nullptr;
    SDL_FillRect(small, nullptr, SDL_MapRGBA(small->format, ink.r, ink.g, ink.b, 0));
    if (SDL_Renderer* pen = SDL_CreateSoftwareRenderer(small)) {
        SDL_SetRenderDrawColor(pen, ink.r, ink.g, ink.b, 255);
        // The bitmap font knows ASCII; anything else shows as its placeholder cell.
        std::string ascii;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // One cell per code point, matching CodePoints, which set the surface's width; a
            // byte-by-byte copy would run past its right edge.
            if ((c & 0xC0) == 0x80) continue;
            ascii.push_back(c < 0x80 ? char(c) : '?');
        }
        // Starting at row 1 leaves one empty row above and one below the 8-pixel glyphs in the
        // 10-pixel line.
        SDLTest_DrawString(pen, 0, 1, ascii.c_str());
        SDL_RenderPresent(pen);
        SDL_DestroyRenderer(pen);
    }
    const int k = FallbackScale(pixelSize);
    SDL_Surface* big =
        SDL_CreateRGBSurfaceWithFormat(0, small->w * k, small->h * k, 32, SDL_PIXELFORMAT_RGBA32);
    if (big) {
        // Without blending, the copy carries colour and alpha over unchanged instead of mixing
        // them with the empty target.
        SDL_SetSurfaceBlendMode(small, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(small, nullptr, big, nullptr);
    }
    SDL_FreeSurface(small);
    return big;
}

const raster::Picture* TextCache::PixelsOf(SDL_Texture* texture) const
{
    auto it = byTexture_.find(texture);
    return it == byTexture_.end() ? nullptr : &it->second->pixels;
}

namespace {

std::size_t LineBytes(const TextLine& l, bool pixelsOnly)
{
    // Capacity, not size, is what the vector really holds. With exact storage a 100 x 20 line
    // counts 8000 + 8000 bytes, or 8000 + 4 when its texture is a single pixel.
    return l.pixels.px.capacity() * 4 + (pixelsOnly ? 4 : std::size_t(l.width) * std::size_t(l.height) * 4);
}

}  // namespace

std::size_t TextCache::Bytes() const
{
    std::size_t bytes = 0;
    for (const auto& [k, l] : lines_) bytes += LineBytes(l, pixelsOnly_);
    return bytes;
}

void TextCache::Trim(std::size_t budget)
{
    std::size_t bytes = Bytes();
    if (bytes <= budget) return;
    std::vector<std::pair<long, const Key*>> byAge;
    // With frame_ at 10, a line last used in frame 9 stays and one from frame 8 may go. The budget
    // can therefore still be exceeded at the end. The key pointers refer into lines_, and each is
    // used just before its own line is erased.
    for (const auto& [k, l] : lines_)
        if (frame_ - l.lastUsed > 1) byAge.push_back({l.lastUsed, &k});
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : byAge) {
        if (bytes <= budget) break;
        auto it = lines_.find(*key);
        bytes -= LineBytes(it->second, pixelsOnly_);
        // The lookup entry goes together with the texture: SDL may give a later texture the same
        // address, which would then lead to a dead line.
        byTexture_.erase(it->second.texture);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        lines_.erase(it);
    }
}

void TextCache::SetPixelsOnly(bool on)
{
    if (on == pixelsOnly_) return;
    // Lines made in one mode cannot serve the other: their textures differ in size, and LineBytes
    // counts all of them by the current mode.
    pixelsOnly_ = on;
    DropLines();
}

std::size_t TextCache::DropLines()
{
    const std::size_t dropped = lines_.size();
    for (auto& [k, l] : lines_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    lines_.clear();
    byTexture_.clear();
    widths_.clear();
    return dropped;
}

void TextCache::EndFrame()
{
    // A line last used in frame 10 survives until frame_ is 130 and is dropped at 131, when the
    // difference first exceeds 120. Widths age by the same rule; open fonts do not age.
    ++frame_;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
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
