// The content pack: what goes in comes back by name, and a pack that is not whole is refused,
// whatever byte is wrong, rather than read as content.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/content/ArtCodec.h"
#include "engine/content/ContentPack.h"
#include "engine/svg/Svg.h"

namespace ink {
namespace {

std::vector<uint8_t> Bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

// The pack most tests share. The names are not added in sorted order and one entry is empty, and
// several checks below rely on both.
std::vector<uint8_t> SmallPack()
{
    PackWriter w;
    w.Add("sounds/click.wav", Bytes("RIFF....WAVE"));
    w.Add("catalogue/clients.json", Bytes("{\"clients\": []}"));
    w.Add("icons/star.art", Bytes("star"));
    w.Add("icons/lock.art", std::vector<uint8_t>{});
    return w.Bytes();
}

// What opening and reading every entry gives: empty when all of it works, else the error.
std::string OpenAndReadAll(std::vector<uint8_t> bytes)
{
    // Opening alone is not enough: damage inside an entry may show only when that entry is read,
    // so every name is read as well. Only ContentError is turned into text; any other exception
    // fails the test.
    try {
        auto pack = ContentPack::FromMemory(std::move(bytes), "test.pack");
        for (const std::string& name : pack->Names()) pack->Read(name);
        return {};
    } catch (const ContentError& e) {
        return e.what();
    }
}

TEST(ContentPack, EntriesComeBackByNameAndFolder)
{
    auto pack = ContentPack::FromMemory(SmallPack(), "test.pack");
    EXPECT_EQ(pack->ReadText("catalogue/clients.json"), "{\"clients\": []}");
    EXPECT_TRUE(pack->Read("icons/lock.art").empty());
    EXPECT_TRUE(pack->Has("sounds/click.wav"));
    // Names match whole, so leaving out the extension finds nothing.
    EXPECT_FALSE(pack->Has("sounds/click"));
    // Names come back sorted: star was added before lock but is listed after it.
    EXPECT_EQ(pack->Names("icons/"), (std::vector<std::string>{"icons/lock.art", "icons/star.art"}));
    EXPECT_EQ(pack->Names().size(), 4u);
    try {
        pack->Read("icons/heart.art");
        ADD_FAILURE() << "read a missing entry";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "content pack test.pack: no entry \"icons/heart.art\"");
    }
    // One buffer read into again and again gives each entry whole.
    std::vector<uint8_t> buffer;
    pack->ReadInto("catalogue/clients.json", buffer);
    // The first entry is 15 bytes and the second 4, so the buffer has to shrink; otherwise the
    // tail of the JSON would follow "star".
    pack->ReadInto("icons/star.art", buffer);
    EXPECT_EQ(buffer, Bytes("star"));
}

TEST(ContentPack, TheWriterRefusesNamesItCouldNotIndex)
{
    PackWriter w;
    w.Add("a", Bytes("1"));
    EXPECT_THROW(w.Add("a", Bytes("2")), ContentError);
    EXPECT_THROW(w.Add("", Bytes("2")), ContentError);
    EXPECT_THROW(w.Add(std::string(70000, 'x'), Bytes("2")), ContentError);
    // A refused Add leaves the writer as it was, with the one good entry.
    EXPECT_EQ(w.entryCount(), 1u);
}

TEST(ContentPack, EachKindOfDamageIsNamed)
{
    const std::vector<uint8_t> good = SmallPack();
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    // Gives a copy of the good pack with one byte replaced, so the cases do not affect each other.
    // at() throws if the offset lies outside the pack.
    auto with = [&](std::size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b.at(at) = value;
        return b;
    };
    std::vector<uint8_t> cut = good;
    cut.resize(good.size() - 10);
    // The offsets follow the layout: the version is at byte 8, the header is 48 bytes long, the
    // entries come after it and the index is at the end. Flipping a bit with ^ always gives a
    // different byte, whatever the good one was. A wrong version must be reported as a version and
    // not as damage.
    const Case cases[] = {
        {"empty", {}, "not a content pack"},
        {"another file", Bytes("GIF89a and then some more bytes than a header"), "not a content pack"},
        {"older format", with(8, 0), "format version 0, but this game reads version 1"},
        {"header byte", with(12, good[12] ^ 1), "its header fails its checksum"},
        {"cut short", cut, "truncated"},
        {"just the header", std::vector<uint8_t>(good.begin(), good.begin() + 48), "truncated"},
        {"entry byte", with(48 + 2, good[48 + 2] ^ 0x10), "fails its checksum"},
        {"index byte", with(good.size() - 3, good[good.size() - 3] ^ 1), "its index fails its checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = OpenAndReadAll(c.bytes);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Whatever the damage, the message starts with the pack's name.
        EXPECT_EQ(error.rfind("content pack test.pack: ", 0), 0u) << error;
    }
}

TEST(ContentPack, NoChangedOrMissingByteIsEverReadAsContent)
{
    const std::vector<uint8_t> good = SmallPack();
    // Without this, a pack that never opened would make every check in the loop pass for the wrong
    // reason.
    ASSERT_EQ(OpenAndReadAll(good), "");
    // For each position the pack is tried twice: with the lowest bit of that byte flipped, and cut
    // just before it. The cuts run from 0 bytes to one short of the full size.
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> flipped = good;
        flipped[i] ^= 0x01;
        EXPECT_NE(OpenAndReadAll(flipped), "") << "byte " << i << " changed";
        EXPECT_NE(OpenAndReadAll(std::vector<uint8_t>(good.begin(), good.begin() + i)), "")
            << "cut to " << i << " bytes";
    }
}

TEST(ContentPack, AFileIsReadThroughItsPathAndReplacedWhole)
{
    const std::string path = std::string(INK_TEST_BINARY_DIR) + "/content-pack-test.pack";
    PackWriter w;
    w.Add("fonts/regular.ttf", Bytes("not really a font"));
    w.WriteFile(path);
    EXPECT_EQ(ContentPack::Open(path)->ReadText("fonts/regular.ttf"), "not really a font");
    // Written again over an open pack: the open one keeps reading what it opened.
    auto open = ContentPack::Open(path);
    PackWriter again;
    again.Add("fonts/regular.ttf", Bytes("another"));
    again.WriteFile(path);
    EXPECT_EQ(ContentPack::Open(path)->ReadText("fonts/regular.ttf"), "another");
    EXPECT_EQ(open->ReadText("fonts/regular.ttf"), "not really a font");
    EXPECT_THROW(ContentPack::Open(path + ".missing"), ContentError);
    std::remove(path.c_str());
}

// Compares memory rather than values, because == treats 0 and -0 as equal and a NaN as unequal to
// itself. The empty case is handled first, since data() may then be null and memcmp must not be
// given that. T should have no padding bytes, or equal values could compare as different.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Artwork as the parser gives it, through the pack's encoding and back, bit for bit.
TEST(ArtCodec, ArtworkComesBackExactly)
{
    // The three shapes differ on purpose: one with fill and stroke, one with stroke only, and one
    // that leaves both colours to the defaults. Together they cover present and absent colours as
    // well as the join, cap and fill rule settings.
    const VectorArt art = svg::Parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 80' width='100' height='80'>"
        "<path id='p' class='part' data-part='0' d='M10 10 C 40 0 60 0 90 10 L 80 70 Z' fill='#ff8000'"
        " stroke='#000' stroke-width='2.4' stroke-linejoin='round' fill-opacity='0.5'/>"
        "<circle cx='50' cy='40' r='7' fill='none' stroke='rgba(10,20,30,0.25)' stroke-linecap='round'/>"
        "<rect x='5' y='5' width='10' height='10' fill-rule='evenodd'/></svg>",
        "test.svg");
    const VectorArt back = DecodeArt(EncodeArt(art), "test.art");
    ASSERT_EQ(back.shapes.size(), art.shapes.size());
    // The source is the name given to the parser and travels inside the encoding; the name passed
    // to DecodeArt does not replace it.
    EXPECT_EQ(back.source, "test.svg");
    EXPECT_EQ(std::memcmp(&back.viewBox, &art.viewBox, sizeof art.viewBox), 0);
    auto sameMesh = [](const Mesh& a, const Mesh& b) {
        return SameBits(a.positions, b.positions) && SameBits(a.palette, b.palette) &&
               a.colorIndex == b.colorIndex && SameBits(a.uvs, b.uvs) && a.indices == b.indices;
    };
    for (std::size_t i = 0; i < art.shapes.size(); ++i) {
        SCOPED_TRACE(art.shapes[i].element);
        const VectorShape &a = art.shapes[i], &b = back.shapes[i];
        EXPECT_EQ(b.element, a.element);
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(b.attributes, a.attributes);
        EXPECT_EQ(b.closed, a.closed);
        // The inner loop indexes both lists, so a different count has to stop the test first.
        ASSERT_EQ(b.contours.size(), a.contours.size());
        for (std::size_t k = 0; k < a.contours.size(); ++k)
            EXPECT_TRUE(SameBits(b.contours[k], a.contours[k]));
        EXPECT_EQ(b.fill.has_value(), a.fill.has_value());
        EXPECT_EQ(b.stroke.has_value(), a.stroke.has_value());
        if (a.fill) EXPECT_EQ(*b.fill, *a.fill);
        if (a.stroke) EXPECT_EQ(*b.stroke, *a.stroke);
        EXPECT_EQ(b.fillRule, a.fillRule);
        EXPECT_EQ(b.lineJoin, a.lineJoin);
        EXPECT_EQ(b.lineCap, a.lineCap);
        EXPECT_EQ(b.strokeWidth, a.strokeWidth);
        EXPECT_TRUE(sameMesh(b.fillMesh, a.fillMesh));
        EXPECT_TRUE(sameMesh(b.strokeMesh, a.strokeMesh));
    }
    // Encoding the decoded art again must give the same bytes, which also covers encoded data that
    // is not compared by hand above.
    EXPECT_EQ(EncodeArt(back), EncodeArt(art));
}

TEST(ArtCodec, ArtworkCutShortOrPointingOutsideItselfIsRefused)
{
    const std::vector<uint8_t> good =
        EncodeArt(svg::Parse("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><path d='M1 1 L9 1 "
                             "L5 9 Z' stroke='#000'/></svg>",
                             "t.svg"));
    // Every shorter length is tried, from nothing to one byte short, so no cut may pass for a
    // smaller but complete drawing.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(DecodeArt({good.data(), n}, "t.art"), ContentError) << "cut to " << n << " bytes";
    std::vector<uint8_t> longer = good;
    // One byte too many is refused as well: the decoder has to end exactly where the data does.
    longer.push_back(0);
    EXPECT_THROW(DecodeArt(longer, "t.art"), ContentError);
    // A triangle's vertex past the end of its mesh: the stroke's last index, made huge.
    std::vector<uint8_t> pointing = good;
    // This relies on the encoding ending with the stroke mesh's indices. The path must therefore
    // keep its stroke, or these bytes would belong to something else and give a different error.
    pointing[pointing.size() - 1] = 0xff;
    pointing[pointing.size() - 2] = 0xff;
    try {
        DecodeArt(pointing, "t.art");
        ADD_FAILURE() << "decoded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("t.art is damaged: a triangle with a vertex outside its mesh"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace ink
