/*
 * Keeps drawn pictures by the address of their owner and decides by signature whether two drawings
 * match. For stamps an entry with the current frame, and Sweep advances the frame and drops
 * entries left unstamped too long. The cache owns the textures, so each path that removes an entry
 * destroys its texture first.
 */
#include "engine/render/RetainedDraw.h"

namespace ink {

bool RetainedSignature::operator==(const RetainedSignature& o) const
{
    // Floats are compared exactly and content by address, so the slightest move counts as a
    // change.
    const Affine2 &m = toScreen, &n = o.toScreen;
    return content == o.content && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx &&
           m.ty == n.ty && tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
           tint.a == o.tint.a && flags == o.flags && params == o.params;
}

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

// Unlike For, this neither creates an entry nor renews its stamp, so looking one up does not keep
// it alive.
RetainedCache::Entry* RetainedCache::Find(const void* owner)
{
    auto it = entries_.find(owner);
    return it == entries_.end() ? nullptr : &it->second;
}

void RetainedCache::Sweep()
{
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used 300 frames ago stays; at 301 it goes.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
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
        if (a == 255 || a == 0) continue;
        for (int k = 0; k < 3; ++k) {
            // Adding a / 2 rounds to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 = 128.
            unsigned v = (p[k] * 255u + a / 2) / a;
            p[k] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

}  // namespace ink
