#pragma once
// Inside the draw context: the kept picture of a render group (DrawContextGroup.cpp draws it,
// DrawContextMemory.cpp weighs it).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawContext.h"

namespace ink {

struct DrawContext::GroupPicture
{
    // A picture of the group drawn at one screen transform.
    struct Sheet
    {
        Sheet() = default;
        Sheet(const Sheet&) = delete;
        Sheet& operator=(const Sheet&) = delete;
        ~Sheet()
        {
            if (texture) SDL_DestroyTexture(texture);
        }
        bool kept() const { return texture || !picture.px.empty(); }

        Affine2 at;                        // the group's screen transform it was drawn at
        SDL_Rect area{0, 0, 0, 0};         // the screen pixels it covers
        uint64_t layout = 0;               // the members, their shapes, and which of them are plain colours
        std::vector<Member> members;       // as drawn
        std::size_t baseCount = 0;         // leading members of one plain colour each
        std::vector<uint16_t> top, below;  // per pixel: the topmost plain member + 1, the one under it
        std::unordered_map<uint32_t, std::vector<uint16_t>> deeper;  // further down, bottom first
        raster::Picture overlay;                                     // the other members, premultiplied
        raster::Picture picture;  // drawing into a surface here: the composite itself, no texture
        SDL_Texture* texture = nullptr;
        std::vector<uint8_t> alpha;  // the composite's alpha, for its tiles
        raster::Tiles tiles;
    };
    // A sheet being drawn, resumable from one frame to the next.
    struct Build
    {
        std::unique_ptr<Sheet> sheet;
        std::vector<Capture> captures;  // one per member
        std::size_t member = 0, corner = 0;
        int row = 0;
        int allocated = 0;  // of the sheet's buffers
        bool pictureReady = false;
        enum class Step { Capture, Raster, Composite, Done } step = Step::Capture;
    };

    std::unique_ptr<Sheet> shown;
    std::unique_ptr<Build> build;
    std::unique_ptr<Sheet> spare;  // the sheet shown before, its memory kept for the next build
    bool unbuildable = false;      // a textured member: this layout is drawn directly
    uint64_t unbuildableLayout = 0;
    long lastUsed = 0;
    std::vector<Clock::duration> captureCost;  // per member, as its triangles were last collected

    // This frame.
    Affine2 lastAt;  // the screen transform of the last frame
    bool seenBefore = false;
    bool moving = false;
    bool shownExact = true;  // the screen shows it as drawn, not a moved copy
    enum class Plan { Copy, Repaint, Transform, Settle, Hold, Rebuild, Direct } plan = Plan::Rebuild;
    bool planDone = false;
    std::vector<Member> pending;
    uint64_t pendingLayout = 0;
    std::size_t pendingBase = 0;
    Rect localBounds;
    std::vector<std::size_t> changed;
};

}  // namespace ink
