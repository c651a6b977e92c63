#pragma once
// Little-endian binary fields for the content pack and the artwork in it, the same on every
// processor. The reader checks every length against what is left before it allocates, so a
// damaged count fails as damaged instead of asking for gigabytes.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace ink::bytes {

class Writer
{
  public:
    void U8(uint8_t v) { out_.push_back(v); }
    void U16(uint16_t v) { Put(v, 2); }
    void U32(uint32_t v) { Put(v, 4); }
    void U64(uint64_t v) { Put(v, 8); }
    void F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void String(const std::string& s)
    {
        U32(static_cast<uint32_t>(s.size()));
        out_.insert(out_.end(), s.begin(), s.end());
    }
    void Raw(std::span<const uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }
    std::vector<uint8_t>& data() { return out_; }
    std::size_t size() const { return out_.size(); }

  private:
    void Put(uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> out_;
};

class Reader
{
  public:
    // `what` names the data in messages ("content pack x.pack: entry designs/C1_T0.art").
    Reader(std::span<const uint8_t> data, std::string what) : data_(data), what_(std::move(what)) {}

    uint8_t U8() { return static_cast<uint8_t>(Get(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Get(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Get(4)); }
    uint64_t U64() { return Get(8); }
    float F32()
    {
        uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    std::string String()
    {
        const uint32_t n = U32();
        Need(n);
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    std::span<const uint8_t> Raw(std::size_t n)
    {
        Need(n);
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    // A count of items that take at least `itemBytes` each: refused when that many cannot fit.
    uint32_t Count(std::size_t itemBytes)
    {
        const uint32_t n = U32();
        if (itemBytes > 0 && n > (data_.size() - pos_) / itemBytes)
            Fail("a count of " + std::to_string(n) + " runs past the end");
        return n;
    }
    std::size_t left() const { return data_.size() - pos_; }
    std::size_t position() const { return pos_; }
    [[noreturn]] void Fail(const std::string& why) const
    {
        throw ContentError(what_ + " is damaged: " + why + " (at byte " + std::to_string(pos_) + ")");
    }

  private:
    void Need(std::size_t n) const
    {
        if (n > data_.size() - pos_) Fail("it ends early");
    }
    uint64_t Get(int n)
    {
        Need(static_cast<std::size_t>(n));
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(data_[pos_ + i]) << (8 * i);
        pos_ += static_cast<std::size_t>(n);
        return v;
    }
    std::span<const uint8_t> data_;
    std::size_t pos_ = 0;
    std::string what_;
};

}  // namespace ink::bytes
