#pragma once
// A fast 64-bit running hash of what decides a drawing's pixels (positions, colours, texture
// identities, flags). Not for outside input: a frame compares its own drawings with the last one's.
#include <cstdint>
#include <cstring>

namespace ink {

class DrawHash
{
  public:
    void Add(uint64_t v)
    {
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void Add(const void* p) { Add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    void Add(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Add(uint64_t(bits));
    }
    void AddBytes(const void* data, std::size_t n)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        Add(uint64_t(n));
        for (; n >= 8; n -= 8, p += 8) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            Add(v);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        Add(tail);
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0x243F6A8885A308D3ull;
};

}  // namespace ink
