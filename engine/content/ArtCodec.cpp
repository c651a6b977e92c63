/*
 * Turns VectorArt into bytes and back, checking the structure while reading. The format has no
 * field tags, so EncodeArt and DecodeArt, and each Put and Get pair, must handle the same fields
 * in the same order. Index widths are not stored either: both sides work them out from counts that
 * come earlier in the data. Point lists and triangle indices are read as raw spans and decoded
 * through FieldIterator, and data that does not fit together goes to the reader's Fail.
 */
#include "engine/content/ArtCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/content/Bytes.h"

namespace ink {
namespace {

constexpr uint32_t kArtMagic = 0x54524149;  // "IART"

void PutColor(bytes::Writer& w, Color c)
{
    w.F32(c.r);
    w.F32(c.g);
    w.F32(c.b);
    w.F32(c.a);
}

Color GetColor(bytes::Reader& r)
{
    Color c;
    c.r = r.F32();
    c.g = r.F32();
    c.b = r.F32();
    c.a = r.F32();
    return c;
}

void PutPoints(bytes::Writer& w, const std::vector<Vec2>& points)
{
    w.U32(static_cast<uint32_t>(points.size()));
    for (Vec2 p : points) {
        w.F32(p.x);
        w.F32(p.y);
    }
}

// A view of little-endian fields as values, for building vectors in one pass: a vector built from
// iterators is not zero-filled first, so each byte of it is written once.
template <class T, class Decode>
struct FieldIterator
{
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;
    const uint8_t* at;
    std::size_t stride;
    T operator*() const { return Decode{}(at); }
    FieldIterator& operator++()
    {
        at += stride;
        return *this;
    }
    FieldIterator operator++(int)
    {
        FieldIterator old = *this;
        at += stride;
        return old;
    }
    // std::vector takes this distance to size its storage once: 24 bytes at a stride of 8 give 3
    // elements. The span must hold a whole number of strides, or the equality test would step past
    // the end.
    difference_type operator-(const FieldIterator& o) const { return (at - o.at) / difference_type(stride); }
    bool operator==(const FieldIterator& o) const { return at == o.at; }
};

// Built by shifts, so the result does not depend on the machine's byte order and `p` needs no
// alignment. memcpy then moves the bits into a float without breaking aliasing rules.
float LeF32(const uint8_t* p)
{
    const uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
struct PointField
{
    Vec2 operator()(const uint8_t* p) const { return {LeF32(p), LeF32(p + 4)}; }
};
struct Index16Field
{
    // The lower byte comes first: 34 12 reads as 0x1234.
    uint16_t operator()(const uint8_t* p) const { return static_cast<uint16_t>(p[0] | p[1] << 8); }
};
struct Index32Field
{
    uint32_t operator()(const uint8_t* p) const
    {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
};

// The element type follows from what Field returns. The null pointer is never read, since decltype
// does not run the call.
template <class Field, class T = decltype(Field{}(nullptr))>
std::vector<T> Fields(std::span<const uint8_t> raw, std::size_t stride)
{
    using It = FieldIterator<T, Field>;
    return std::vector<T>(It{raw.data(), stride}, It{raw.data() + raw.size(), stride});
}

std::vector<Vec2> GetPoints(bytes::Reader& r)
{
    const uint32_t n = r.Count(8);
    std::vector<Vec2> points = Fields<PointField>(r.Raw(std::size_t(n) * 8), 8);
    // The compiler writes finite numbers only; anything else would reach the rasteriser.
    for (Vec2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) r.Fail("a point that is not a finite number");
    return points;
}

void PutMesh(bytes::Writer& w, const Mesh& m)
{
    PutPoints(w, m.positions);
    // The table as the mesh keeps it, and an index a vertex: a byte while the table is small.
    const bool coloured = m.HasColors();
    // A mesh without colours still writes both counts, as zeros, so the reader needs no separate
    // flag.
    w.U32(coloured ? static_cast<uint32_t>(m.palette.size()) : 0);
    if (coloured)
        for (Color c : m.palette) PutColor(w, c);
    w.U32(coloured ? static_cast<uint32_t>(m.colorIndex.size()) : 0);
    // With 256 colours the highest index is 255, which fits a byte; from 257 on each index takes
    // four. GetMesh repeats this test on the palette size it has read, so the two limits must
    // change together.
    const bool small = m.palette.size() <= 256;
    if (coloured)
        for (uint16_t i : m.colorIndex) small ? w.U8(static_cast<uint8_t>(i)) : w.U32(i);
    PutPoints(w, m.uvs);
    w.U32(static_cast<uint32_t>(m.indices.size()));
    // With 65536 positions the highest index is 65535, the largest 16-bit value. GetMesh has the
    // same limit.
    const bool shortIndices = m.positions.size() <= 0x10000;
    for (uint32_t i : m.indices) shortIndices ? w.U16(static_cast<uint16_t>(i)) : w.U32(i);
}

Mesh GetMesh(bytes::Reader& r)
{
    Mesh m;
    m.positions = GetPoints(r);
    m.palette.resize(r.Count(16));
    // colorIndex holds 16-bit values, so 65536 entries are the most it can address.
    if (m.palette.size() > 0x10000) r.Fail("a mesh with more than 65536 colours");
    for (Color& c : m.palette) c = GetColor(r);
    const bool small = m.palette.size() <= 256;
    const uint32_t coloured = r.Count(small ? 1 : 4);
    // Colours are given for no vertex or for every one; the texture places below follow the same
    // rule.
    if (coloured != 0 && coloured != m.positions.size()) r.Fail("a mesh with colours for only some vertices");
    if (coloured != 0 && m.palette.empty()) r.Fail("a mesh with vertex colours but no colour table");
    std::span<const uint8_t> which = r.Raw(std::size_t(coloured) * (small ? 1 : 4));
    if (coloured) {
        uint32_t highest = 0;
        m.colorIndex.reserve(coloured);
        for (std::size_t i = 0; i < coloured; ++i) {
            const uint32_t k = small ? which[i] : Index32Field{}(&which[i * 4]);
            // Kept in 32 bits, before the cast below can hide a bad value: 65537 would be stored
            // as 1, yet still fails the range test after the loop.
            highest = std::max(highest, k);
            m.colorIndex.push_back(static_cast<uint16_t>(k));
        }
        if (highest >= m.palette.size()) r.Fail("a vertex colour outside its mesh's table");
    }
    m.uvs = GetPoints(r);
    if (!m.uvs.empty() && m.uvs.size() != m.positions.size())
        r.Fail("a mesh with texture places for only some vertices");
    const bool shortIndices = m.positions.size() <= 0x10000;
    const uint32_t count = r.Count(shortIndices ? 2 : 4);
    if (count % 3 != 0) r.Fail("a mesh whose indices are not triangles");
    std::span<const uint8_t> raw = r.Raw(std::size_t(count) * (shortIndices ? 2 : 4));
    m.indices = shortIndices ? IndexList(Fields<Index16Field, uint16_t>(raw, 2))
                             : IndexList(Fields<Index32Field>(raw, 4));
    uint32_t highest = 0;
    for (uint32_t i : m.indices) highest = std::max(highest, i);
    // Without triangles `highest` stays 0, which would wrongly refuse an empty mesh (0 >= 0), so
    // `count` is tested first.
    if (count && highest >= m.positions.size()) r.Fail("a triangle with a vertex outside its mesh");
    return m;
}

// `last` is the highest value the enum may have, checked before the cast. An enumerator added at
// the end needs a larger `last` at the call in DecodeArt, or artwork using it is refused.
template <class E>
E GetEnum(bytes::Reader& r, uint8_t last)
{
    const uint8_t v = r.U8();
    if (v > last) r.Fail("an unknown drawing style " + std::to_string(v));
    return static_cast<E>(v);
}

}  // namespace

std::vector<uint8_t> EncodeArt(const VectorArt& art)
{
    bytes::Writer w;
    w.U32(kArtMagic);
    w.String(art.source);
    for (float f : {art.viewBox.x, art.viewBox.y, art.viewBox.w, art.viewBox.h, art.width, art.height})
        w.F32(f);
    w.U32(static_cast<uint32_t>(art.shapes.size()));
    for (const VectorShape& s : art.shapes) {
        w.String(s.element);
        w.String(s.id);
        w.U32(static_cast<uint32_t>(s.attributes.size()));
        for (const auto& [k, v] : s.attributes) {
            w.String(k);
            w.String(v);
        }
        w.U32(static_cast<uint32_t>(s.contours.size()));
        for (std::size_t i = 0; i < s.contours.size(); ++i) {
            // `closed` may be shorter than `contours`; a contour without an entry is written as
            // open. After decoding the two have equal length.
            w.U8(i < s.closed.size() && s.closed[i] ? 1 : 0);
            PutPoints(w, s.contours[i]);
        }
        // Bit 1 says a fill colour follows and bit 2 a stroke colour, so 3 means both, fill first.
        // A missing paint takes no colour bytes.
        w.U8((s.fill ? 1 : 0) | (s.stroke ? 2 : 0));
        if (s.fill) PutColor(w, *s.fill);
        if (s.stroke) PutColor(w, *s.stroke);
        w.F32(s.strokeWidth);
        w.U8(static_cast<uint8_t>(s.fillRule));
        w.U8(static_cast<uint8_t>(s.lineJoin));
        w.U8(static_cast<uint8_t>(s.lineCap));
        w.F32(s.miterLimit);
        PutMesh(w, s.fillMesh);
        PutMesh(w, s.strokeMesh);
    }
    return std::move(w.data());
}

VectorArt DecodeArt(std::span<const uint8_t> data, const std::string& name)
{
    bytes::Reader r(data, name);
    // Checked first, so other data is turned away before its bytes are taken for counts and
    // strings.
    if (r.U32() != kArtMagic) r.Fail("not artwork");
    VectorArt art;
    art.source = r.String();
    art.viewBox.x = r.F32();
    art.viewBox.y = r.F32();
    art.viewBox.w = r.F32();
    art.viewBox.h = r.F32();
    art.width = r.F32();
    art.height = r.F32();
    art.shapes.resize(r.Count(8));
    for (VectorShape& s : art.shapes) {
        s.element = r.String();
        s.id = r.String();
        const uint32_t attributes = r.Count(8);
        for (uint32_t i = 0; i < attributes; ++i) {
            // The key needs its own statement: an assignment evaluates its right side first, so
            // reading both in one line would take the value for the key.
            std::string key = r.String();
            s.attributes[std::move(key)] = r.String();
        }
        // 5 bytes are the least a contour takes: one for `closed` and four for its number of
        // points.
        const uint32_t contours = r.Count(5);
        s.contours.reserve(contours);
        for (uint32_t i = 0; i < contours; ++i) {
            s.closed.push_back(r.U8() != 0);
            s.contours.push_back(GetPoints(r));
        }
        const uint8_t paints = r.U8();
        // Just the two lowest bits have a meaning, so 3 is the highest valid value. An unknown bit
        // might stand for data this reader would misread as the stroke width.
        if (paints > 3) r.Fail("an unknown paint flag " + std::to_string(paints));
        if (paints & 1) s.fill = GetColor(r);
        if (paints & 2) s.stroke = GetColor(r);
        s.strokeWidth = r.F32();
        // The limits are the highest values accepted: 0..1 for the fill rule, 0..2 for joins and
        // caps.
        s.fillRule = GetEnum<art::FillRule>(r, 1);
        s.lineJoin = GetEnum<art::LineJoin>(r, 2);
        s.lineCap = GetEnum<art::LineCap>(r, 2);
        s.miterLimit = r.F32();
        s.fillMesh = GetMesh(r);
        s.strokeMesh = GetMesh(r);
    }
    // Leftover bytes mean the data and this reader disagree about the layout, even if each field
    // looked valid.
    if (r.left() != 0) r.Fail(std::to_string(r.left()) + " bytes after the last shape");
    return art;
}

}  // namespace ink
