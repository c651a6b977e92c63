#pragma once
// Fonts (SDL2_ttf, DejaVu Sans) and rendered lines of text for one SDL renderer. Lines are
// rendered in their colour (a tinted copy costs SDL's software renderer ten times more than a
// plain blended one); a line not drawn for a while is dropped.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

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
    static constexpr const char* kDefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";
    explicit TextCache(SDL_Renderer* renderer, std::string fontDirectory = kDefaultFontDirectory);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr when the font file cannot be opened (logged once per file).
    TTF_Font* Font(int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    int MeasureWidth(const std::string& text, int pixelSize, bool bold);
    // The rendered line in `ink` (its alpha is ignored), or nullptr for empty text or a missing font.
    const TextLine* Line(const std::string& text, int pixelSize, bool bold,
                         SDL_Color ink = {255, 255, 255, 255});

    // The pixels of a line made here, premultiplied, or null.
    const raster::Picture* PixelsOf(SDL_Texture* texture) const;

    // Called once per frame: drops lines unused for kKeepFrames frames.
    void EndFrame();
    std::size_t lineCount() const { return lines_.size(); }
    static constexpr long kKeepFrames = 120;

  private:
    using Key = std::tuple<std::string, int, bool, uint32_t>;
    SDL_Renderer* renderer_;
    std::string directory_;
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
    bool reportedMissing_[2] = {false, false};
    long frame_ = 0;
};

}  // namespace ink
