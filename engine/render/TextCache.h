#pragma once
// Fonts (SDL2_ttf) and rendered lines of text for one SDL renderer. Lines are rendered in their
// colour (a tinted copy costs SDL's software renderer ten times more than a plain blended one); a
// line not drawn for a while is dropped.
//
// The font files come from the game's content pack, never from a system folder (a phone has
// none to rely on): the runner hands them over once with SetDefaultFonts. A face without a file
// draws with SDL's small built-in bitmap font, so that even a screen saying the content is broken
// can be read.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/FontFiles.h"
#include "engine/render/Raster.h"

typedef struct _TTF_Font TTF_Font;

namespace ink {

struct TextLine
{
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    long lastUsed = 0;
    raster::Picture pixels;  // the same, premultiplied: drawn without the renderer
};

class TextCache
{
  public:
    // Draws with the default fonts of the moment each size is first opened.
    explicit TextCache(SDL_Renderer* renderer);
    TextCache(SDL_Renderer* renderer, FontFiles fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr when the face has no file or it cannot be opened (logged once per face); its text
    // is then drawn with the built-in bitmap font.
    TTF_Font* Font(int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    int MeasureWidth(const std::string& text, int pixelSize, bool bold);
    // The rendered line in `ink` (its alpha is ignored), or nullptr for empty text.
    const TextLine* Line(const std::string& text, int pixelSize, bool bold,
                         SDL_Color ink = {255, 255, 255, 255});

    // The pixels of a line made here, premultiplied, or null.
    const raster::Picture* PixelsOf(SDL_Texture* texture) const;

    // Called once per frame: drops lines unused for kKeepFrames frames.
    void EndFrame();
    // Drawing into a surface, a line is drawn from its premultiplied pixels only, so it is kept
    // once: its texture is a one-pixel name for them. Changing this drops every line.
    void SetPixelsOnly(bool on);
    // Every line gone (memory is short, or the renderer lost its textures); each is rendered again
    // when next drawn. The fonts stay open. Returns how many lines there were.
    std::size_t DropLines();
    // The memory the kept lines hold (pixels, and textures where they are whole copies).
    std::size_t Bytes() const;
    // Drops the lines drawn least recently until at most `budget` bytes are kept; never one drawn
    // this frame or the last.
    void Trim(std::size_t budget);
    std::size_t lineCount() const { return lines_.size(); }
    static constexpr long kKeepFrames = 120;

  private:
    using Key = std::tuple<std::string, int, bool, uint32_t>;
    SDL_Surface* RenderFallback(const std::string& text, int pixelSize, SDL_Color ink) const;
    FontFiles FacesNow() const;

    SDL_Renderer* renderer_;
    bool ownFonts_ = false;
    FontFiles givenFonts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, TextLine> lines_;
    using WidthKey = std::tuple<std::string, int, bool>;
    struct Width
    {
        int width;
        long lastUsed;
    };
    std::map<WidthKey, Width> widths_;
    std::unordered_map<const SDL_Texture*, const TextLine*> byTexture_;
    std::vector<std::shared_ptr<const std::vector<uint8_t>>> kept_;  // files of the open fonts
    bool pixelsOnly_ = false;
    bool reportedMissing_[2] = {false, false};
    long frame_ = 0;
};

}  // namespace ink
