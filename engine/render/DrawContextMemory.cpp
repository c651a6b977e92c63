// What the draw context keeps, in bytes, and its budgets: every picture kept here can be made
// again, so past its budget the one drawn least recently goes.
#include <algorithm>

#include "engine/core/ProcessMemory.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawContextGroupPicture.h"

namespace ink {
namespace {

// Freed memory below this stays with the allocator, for the next pictures.
constexpr std::size_t kGiveBackBytes = 4u << 20;
constexpr int kTrimEvery = 30;       // frames
constexpr int kGiveBackEvery = 120;  // frames

std::size_t PictureBytes(const raster::Picture& p)
{
    return p.px.capacity() * sizeof(uint32_t);
}

template <class T>
std::size_t VectorBytes(const std::vector<T>& v)
{
    return v.capacity() * sizeof(T);
}

}  // namespace

std::size_t DrawContext::GroupBytes(const GroupPicture& g)
{
    auto sheet = [](const GroupPicture::Sheet* s) -> std::size_t {
        if (!s) return 0;
        std::size_t bytes = PictureBytes(s->overlay) + PictureBytes(s->picture) + VectorBytes(s->top) +
                            VectorBytes(s->below) + VectorBytes(s->alpha);
        for (const auto& [at, v] : s->deeper) bytes += VectorBytes(v);
        int w = 0, h = 0;
        if (s->texture && SDL_QueryTexture(s->texture, nullptr, nullptr, &w, &h) == 0)
            bytes += std::size_t(w) * std::size_t(h) * 4;
        return bytes;
    };
    return sheet(g.shown.get()) + sheet(g.spare.get()) + (g.build ? sheet(g.build->sheet.get()) : 0);
}

DrawContext::CacheMemory DrawContext::MemoryInUse() const
{
    CacheMemory m;
    m.keptPictures = retained_.Bytes();
    for (const auto& [group, g] : groups_) m.designPictures += GroupBytes(*g);
    for (const auto& [owner, b] : retainedBuilds_) m.keptPictures += PictureBytes(b->picture);
    for (const raster::Picture& p : spare_) m.spare += PictureBytes(p);
    m.textLines = text_.Bytes();
    const TextureCache::Memory t = textures_.Bytes();
    m.images = t.uploads;
    m.tinted = t.tinted;
    m.stretched = t.stretched;
    int w = 0, h = 0;
    if (frameTexture_ && SDL_QueryTexture(frameTexture_, nullptr, nullptr, &w, &h) == 0)
        m.frame = std::size_t(w) * std::size_t(h) * 4;
    return m;
}

void DrawContext::TrimCaches(const SDL_Rect& viewport)
{
    // Memory held for a moment (a picture half drawn, one being made ready) may name pictures of
    // the caches: trimming waits for a frame with none.
    if (settlingCount() != 0 || !prepared_.empty()) return;
    // Weighing every cache costs a good part of an idle frame: it is done when a frame made new
    // pictures (a new screen, say), and twice a second otherwise.
    const std::size_t made = retained_.size() + groups_.size() + text_.lineCount() + textures_.size() +
                             textures_.tintedCount() + textures_.stretchedCount();
    ++framesSinceGiveBack_;
    if (made <= madeAtTrim_ && ++framesSinceTrim_ < kTrimEvery) return;
    framesSinceTrim_ = 0;
    const std::size_t before = MemoryInUse().total();
    const double screen = double(viewport.w) * double(viewport.h) * 4;
    auto budget = [&](double screens) { return static_cast<std::size_t>(screens * screen); };
    retained_.Trim(budget(budget_.keptPictures));
    text_.Trim(budget(budget_.textLines));
    textures_.Trim(budget(budget_.stretched), budget(budget_.tinted), budget(budget_.imagePixels));
    // Design pictures of designs not drawn lately, oldest first.
    std::size_t bytes = 0;
    std::vector<std::pair<long, const RenderGroup*>> byAge;
    for (const auto& [group, g] : groups_) {
        bytes += GroupBytes(*g);
        if (groupFrame_ - g->lastUsed > 1) byAge.push_back({g->lastUsed, group});
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, group] : byAge) {
        if (bytes <= budget(budget_.designPictures)) break;
        auto it = groups_.find(group);
        bytes -= GroupBytes(*it->second);
        groups_.erase(it);
    }
    // Spare memory for pictures drawn sharp again beyond its budget is let go, the smallest
    // first; the largest (the one idle frames warm for the next such picture) stays.
    std::size_t spare = 0;
    for (const raster::Picture& p : spare_) spare += PictureBytes(p);
    std::sort(spare_.begin(), spare_.end(), [](const raster::Picture& a, const raster::Picture& b) {
        return a.px.capacity() > b.px.capacity();
    });
    while (spare_.size() > 1 && spare > budget(budget_.spare)) {
        spare -= PictureBytes(spare_.back());
        spare_.pop_back();
    }
    // Pictures let go are memory the allocator would otherwise keep for itself.
    const std::size_t after = MemoryInUse().total();
    // Handing it back walks the allocator's heap (milliseconds): after a real drop, and not often.
    if (before > after && before - after >= kGiveBackBytes && framesSinceGiveBack_ >= kGiveBackEvery) {
        ReturnFreeMemory();
        framesSinceGiveBack_ = 0;
    }
    madeAtTrim_ = retained_.size() + groups_.size() + text_.lineCount() + textures_.size() +
                  textures_.tintedCount() + textures_.stretchedCount();
}

}  // namespace ink
