/*
 * Keeps drawn pictures from frame to frame, one entry per owner pointer, and destroys each entry's
 * SDL texture before letting the entry go. For stamps an entry with the current frame number;
 * Sweep advances that number and drops entries left unstamped too long, while Trim drops the least
 * recently used ones sooner when memory exceeds a budget.
 */
#include "engine/render/RetainedDraw.h"

#include <algorithm>
#include <vector>

namespace ink {

bool RetainedSignature::operator==(const RetainedSignature& o) const
{
    const Affine2 &m = toScreen, &n = o.toScreen;
    return content == o.content && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx &&
           m.ty == n.ty && tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
           tint.a == o.tint.a && flags == o.flags && params == o.params;
}

// Leaves out only toScreen: true here but unequal under == means the same picture under another
// transform.
bool RetainedSignature::SameContent(const RetainedSignature& o) const
{
    return content == o.content && tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
           tint.a == o.tint.a && flags == o.flags && params == o.params;
}

RetainedCache::~RetainedCache()
{
    Clear();
}

RetainedCache::Entry& RetainedCache::For(const void* owner)
{
    Entry& e = entries_[owner];
    e.lastUsed = frame_;
    return e;
}

// Does not stamp the entry, so a lookup alone won't keep it from Sweep or Trim.
RetainedCache::Entry* RetainedCache::Find(const void* owner)
{
    auto it = entries_.find(owner);
    return it == entries_.end() ? nullptr : &it->second;
}

void RetainedCache::Sweep()
{
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

std::size_t TextureBytes(SDL_Texture* texture)
{
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return std::size_t(w) * std::size_t(h) * 4;
}

std::size_t EntryBytes(const RetainedCache::Entry& e)
{
    // Capacity rather than size, since a shrunk vector still holds its memory.
    return e.pixels.px.capacity() * 4 + TextureBytes(e.texture);
}

}  // namespace

std::size_t RetainedCache::Bytes() const
{
    std::size_t bytes = 0;
    for (const auto& [owner, e] : entries_) bytes += EntryBytes(e);
    return bytes;
}

void RetainedCache::Trim(std::size_t budget)
{
    std::size_t bytes = Bytes();
    if (bytes <= budget) return;
    std::vector<std::pair<long, const void*>> byAge;
    // Entries stamped in this frame or the one before stay, even if the total remains over budget:
    // at frame 10, 9 stays and 8 may go.
    for (const auto& [owner, e] : entries_)
        if (frame_ - e.lastUsed > 1) byAge.push_back({e.lastUsed, owner});
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, owner] : byAge) {
        if (bytes <= budget) break;
        auto it = entries_.find(owner);
        // Must precede the destroy, as the size is queried from the texture.
        bytes -= EntryBytes(it->second);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

void RetainedCache::Clear()
{
    for (auto& [owner, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

void UnpremultiplyRgba(uint8_t* p, std::size_t pixelCount)
{
    for (std::size_t i = 0; i < pixelCount; ++i, p += 4) {
        unsigned a = p[3];
        // Alpha 0 would divide by zero; at 255 both forms are equal.
        if (a == 255 || a == 0) continue;
        for (int k = 0; k < 3; ++k) {
            // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128.
            unsigned v = (p[k] * 255u + a / 2) / a;
            p[k] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

}  // namespace ink
