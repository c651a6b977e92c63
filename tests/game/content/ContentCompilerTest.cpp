// The content compiler: the shipped pack is what the source content compiles to, it keeps what the
// game reads and drops the rest, and content the game could not use fails the build, named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/content/ArtCodec.h"
#include "engine/svg/Svg.h"
#include "game/Content/ContentEntries.h"
#include "tests/support/ShippedContent.h"
#include "tools/content_compiler/ContentCompiler.h"

namespace {

namespace fs = std::filesystem;

// Read in binary, so the text keeps its bytes exactly and can be written back with only the
// intended change. A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fonts the shipped pack carries, as files the compiler can be given.
struct FontFiles
{
    // The process id keeps test processes that run side by side out of each other's files. Within
    // one process the path is the same each time, so only one FontFiles may be alive at once: its
    // destructor deletes the directory.
    fs::path dir = fs::temp_directory_path() / ("ink-compiler-fonts-" + std::to_string(::getpid()));
    FontFiles()
    {
        fs::create_directories(dir);
        for (auto [entry, file] :
             {std::pair{ink::kRegularFontEntry, "regular.ttf"}, {ink::kBoldFontEntry, "bold.ttf"}}) {
            const std::vector<uint8_t> bytes = inktest::ShippedPack().Read(entry);
            // The stream is a temporary, closed at the end of the statement, so the font is fully
            // written before a compile opens it.
            std::ofstream(dir / file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
    ~FontFiles() { fs::remove_all(dir); }
    // The options hold only paths, so this object must outlive the compile that uses them.
    content::CompileOptions For(const std::string& assets) const
    {
        return {assets, (dir / "regular.ttf").string(), (dir / "bold.ttf").string()};
    }
};

// Where two pictures differ beyond the rounding of their coordinates by `tolerance`: empty when
// they agree. Everything but a coordinate must be equal; `rounded` counts the coordinates that
// differ at all.
std::string ArtDifference(const ink::VectorArt& a, const ink::VectorArt& b, float tolerance, int& rounded)
{
    // Returns at the first point out of tolerance and otherwise an empty string. Equal points are
    // skipped before the count, and a point that differs in both x and y adds one to `rounded`,
    // not two.
    auto points = [&](const std::vector<ink::Vec2>& p, const std::vector<ink::Vec2>& q,
                      const std::string& what) -> std::string {
        if (p.size() != q.size())
            return what + ": " + std::to_string(p.size()) + " points, not " + std::to_string(q.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i] == q[i]) continue;
            ++rounded;
            if (std::abs(p[i].x - q[i].x) > tolerance || std::abs(p[i].y - q[i].y) > tolerance)
                return what + ": point " + std::to_string(i) + " moved by more than rounding";
        }
        return {};
    };
    // Palette, colour indices and triangle indices must match exactly; only then are positions and
    // uvs compared with the tolerance.
    auto mesh = [&](const ink::Mesh& m, const ink::Mesh& n, const std::string& what) -> std::string {
        if (m.palette != n.palette || m.colorIndex != n.colorIndex || m.indices != n.indices)
            return what + ": other triangles or colours";
        if (std::string why = points(m.positions, n.positions, what); !why.empty()) return why;
        return points(m.uvs, n.uvs, what + " uvs");
    };
    if (a.viewBox.x != b.viewBox.x || a.viewBox.y != b.viewBox.y || a.viewBox.w != b.viewBox.w ||
        a.viewBox.h != b.viewBox.h || a.width != b.width || a.height != b.height)
        return "another size";
    // Checked before the loop, which uses one index for both lists. The contour count in the shape
    // comparison below does the same for the contours.
    if (a.shapes.size() != b.shapes.size()) return "another number of shapes";
    for (std::size_t i = 0; i < a.shapes.size(); ++i) {
        const ink::VectorShape& s = a.shapes[i];
        const ink::VectorShape& t = b.shapes[i];
        const std::string where = "shape " + std::to_string(i);
        if (s.element != t.element || s.id != t.id || s.attributes != t.attributes || s.closed != t.closed ||
            s.fill != t.fill || s.stroke != t.stroke || s.strokeWidth != t.strokeWidth ||
            s.fillRule != t.fillRule || s.lineJoin != t.lineJoin || s.lineCap != t.lineCap ||
            s.miterLimit != t.miterLimit || s.contours.size() != t.contours.size())
            return where + ": another shape";
        for (std::size_t c = 0; c < s.contours.size(); ++c)
            if (std::string why =
                    points(s.contours[c], t.contours[c], where + " contour " + std::to_string(c));
                !why.empty())
                return why;
        if (std::string why = mesh(s.fillMesh, t.fillMesh, where + " fill"); !why.empty()) return why;
        if (std::string why = mesh(s.strokeMesh, t.strokeMesh, where + " stroke"); !why.empty()) return why;
    }
    return {};
}

TEST(ContentCompiler, TheShippedPackIsTheSourceContentCompiled)
{
    const FontFiles fonts;
    content::CompileReport report;
    const std::vector<uint8_t> made =
        content::CompileContent(fonts.For(inktest::SourceAssetDir()), &report).Bytes();
    std::ifstream in(inktest::ShippedPackPath(), std::ios::binary);
    // The stream iterators copy raw bytes without skipping white space, and the extra parentheses
    // keep the line from being parsed as a function declaration.
    const std::vector<uint8_t> shipped((std::istreambuf_iterator<char>(in)), {});
#ifndef INK_CROSS_BUILD
    // Byte for byte: the build's pack is current, and compiling is reproducible.
    EXPECT_TRUE(made == shipped) << "the pack differs from a fresh compile of " << inktest::SourceAssetDir();
#else
    // The shipped pack was made by the build machine's compiler. This machine's makes the same
    // entries, and the same artwork but for the last bit of a few coordinates: the C library's
    // sine and cosine, built for each processor with its own instructions, round a few of the
    // points of round joins and caps otherwise (8 of them in 3 pictures on arm64). The game reads
    // the one pack on every machine.
    const auto ours = ink::ContentPack::FromMemory(made, "this machine's compile");
    const ink::ContentPack& theirs = inktest::ShippedPack();
    // Ends the test on a mismatch, since the loop reads each shipped name from both packs.
    ASSERT_EQ(ours->Names(), theirs.Names());
    int rounded = 0, pictures = 0;
    for (const std::string& entry : theirs.Names()) {
        const std::vector<uint8_t> mine = ours->Read(entry), shippedEntry = theirs.Read(entry);
        if (mine == shippedEntry) continue;
        // Only artwork may differ between machines. A sound, font or catalogue entry with other
        // bytes ends the test here.
        ASSERT_TRUE(content::EndsWith(entry, content::kArtSuffix)) << entry << " differs";
        const ink::VectorArt a = ink::DecodeArt(mine, entry), b = ink::DecodeArt(shippedEntry, entry);
        // Scales with the picture: a view box 100 wide allows 0.01, and one smaller than a unit
        // still allows 0.0001.
        const float tolerance = 1e-4f * std::max({1.0f, b.viewBox.w, b.viewBox.h});
        EXPECT_EQ(ArtDifference(a, b, tolerance, rounded), "") << entry;
        ++pictures;
    }
    std::printf("%d coordinates of %d pictures rounded otherwise than on the build machine\n", rounded,
                pictures);
#endif
    // Counted from the names in the shipped pack, to check the compiler's report against something
    // it did not produce itself.
    std::size_t art = 0;
    for (const std::string& entry : inktest::ShippedPack().Names())
        art += content::EndsWith(entry, content::kArtSuffix);
    EXPECT_EQ(report.pictures, art);
    EXPECT_EQ(report.fonts, 2u);
    EXPECT_GT(report.sounds, 0u);
}

TEST(ContentCompiler, ArtworkKeepsWhatTheGameReadsAndDrawsWhatTheFileDraws)
{
    // Three paths, one for each rule: a part with data attributes, a decor line whose width comes
    // from its style, and a collider known only by its id. The title adds no shape, so the paths
    // are shapes 0, 1 and 2.
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
        "<title>a design</title>"
        "<path class='part' data-part='0' data-exterior='1' d='M10 10 L90 10 L50 90 Z' fill='#fff' "
        "stroke='#000'"
        " stroke-width='2'/>"
        "<path class='decor' d='M20 20 L30 30' stroke='#000' style='stroke-width:3'/>"
        "<path id='inarea-collider' d='M0 0 L100 0 L100 100 Z' fill='none'/></svg>";
    const ink::VectorArt parsed = ink::svg::Parse(svg, "d.svg");
    const ink::VectorArt compiled = content::CompileArt(svg, "d.svg");
    ASSERT_EQ(compiled.shapes.size(), parsed.shapes.size());
    using Attributes = std::map<std::string, std::string>;
    // Drawing attributes such as d, fill and stroke must be gone, since colours and meshes already
    // hold what they said. The map sorts by key, so the order in the file does not matter.
    EXPECT_EQ(compiled.shapes[0].attributes,
              (Attributes{{"class", "part"}, {"data-exterior", "1"}, {"data-part", "0"}}));
    EXPECT_EQ(compiled.shapes[1].attributes, (Attributes{{"class", "decor"}}));
    // Outlines for the colliders the game makes (parts, a body part's areas), none for decor.
    EXPECT_EQ(compiled.shapes[0].contours, parsed.shapes[0].contours);
    EXPECT_TRUE(compiled.shapes[1].contours.empty());
    EXPECT_EQ(compiled.shapes[2].contours, parsed.shapes[2].contours);
    for (std::size_t i = 0; i < parsed.shapes.size(); ++i) {
        // Equal indices and an equal number of points show that the same triangles are drawn; the
        // point values themselves are not compared here.
        EXPECT_EQ(compiled.shapes[i].strokeMesh.positions.size(),
                  parsed.shapes[i].strokeMesh.positions.size());
        EXPECT_EQ(compiled.shapes[i].strokeMesh.indices, parsed.shapes[i].strokeMesh.indices);
        EXPECT_EQ(compiled.shapes[i].fillMesh.indices, parsed.shapes[i].fillMesh.indices);
    }
}

// A copy of the source content, changed, fails to compile with a message that names the fault.
class BrokenContent : public ::testing::Test
{
  protected:
    // Also called by hand between cases, so it must work repeatedly: it clears whatever is at the
    // path and then copies the whole source content afresh.
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("ink-broken-content-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(inktest::SourceAssetDir(), dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Gives "compiled" when nothing is thrown. No expected message contains that word, so a fault
    // the compiler lets through fails the search for its text.
    std::string ErrorOf(const content::CompileOptions& options)
    {
        try {
            content::CompileContent(options);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "compiled";
    }
    fs::path dir;
    // Kept in a directory of their own, so the fonts survive the TearDown and SetUp calls made
    // inside the test.
    FontFiles fonts;
};

TEST_F(BrokenContent, EachFaultIsNamed)
{
    struct Case
    {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        // A part of the message to search for, not the whole of it.
        std::string says;
    };
    // Replaces the first match only. The closing quote in a pattern such as data-part="1" keeps it
    // from matching part 10. If the text is not found, the assertion leaves the lambda with the
    // file unchanged, and the case then fails on its message as well.
    auto rewrite = [](const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = ReadText(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc | std::ios::binary) << text;
    };
    const Case cases[] = {
        {"a design that is not SVG",
         [](const fs::path& d) { std::ofstream(d / "designs/C3_T1.svg") << "<svg><path d='M0"; },
         "designs/C3_T1.svg"},
        {"a design gone", [](const fs::path& d) { fs::remove(d / "designs/C2_T0.svg"); },
         "designs/C2_T0.svg"},
        {"a part numbered twice",
         [&](const fs::path& d) { rewrite(d / "designs/C1_T1.svg", "data-part=\"1\"", "data-part=\"0\""); },
         "designs/C1_T1.svg: data-part 0 is used twice"},
        {"a body part without its area",
         [&](const fs::path& d) {
             rewrite(d / "bodyparts/MaleArm.svg", "id=\"inarea-collider\"", "id=\"elsewhere\"");
         },
         "bodyparts/MaleArm.svg: needs a path with id \"inarea-collider\""},
        {"a catalogue file gone", [](const fs::path& d) { fs::remove(d / "catalogue/palette.json"); },
         "palette.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the content before each case, so one fault cannot hide or cause the message of
        // the next.
        TearDown();
        SetUp();
        c.breakIt(dir);
        const std::string error = ErrorOf(fonts.For(dir.string()));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The content is restored after these options are built, which is fine because the directory
    // path stays the same. The missing font is then the only fault left to report.
    content::CompileOptions noFont = fonts.For(dir.string());
    noFont.boldFont = (dir / "nowhere.ttf").string();
    TearDown();
    SetUp();
    EXPECT_NE(ErrorOf(noFont).find("nowhere.ttf: cannot open the file"), std::string::npos)
        << ErrorOf(noFont);
}

}  // namespace
