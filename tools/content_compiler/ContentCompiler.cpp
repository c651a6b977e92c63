/*
 * Turns an asset folder into a content pack. SVG pictures are parsed, trimmed and encoded, while
 * .wav and .json files go in byte for byte. CompileContent packs the folder first and keeps each
 * trimmed picture by its source path, then loads the catalogue and checks the pictures it names
 * against that map. Body parts and web addresses are checked next, and the two fonts are added
 * last. Problems are thrown as exceptions, so a pack is returned only once all checks have passed.
 */
#include "tools/content_compiler/ContentCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/content/ArtCodec.h"
#include "engine/svg/Svg.h"
#include "game/Content/ContentEntries.h"
#include "game/Scene/WebAddresses.h"

namespace content {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps the bytes unchanged on every platform. An empty file gives an empty
    // string: inserting no characters sets failbit on `text`, not on `in`, the stream tested
    // below.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ink::ContentError(path.string() + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ink::ContentError(path.string() + ": cannot read the file");
    return text.str();
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Picks the shapes whose contours CompileArt keeps. It reads the class attribute, so the attribute
// trimming before it must leave that one in place.
bool KeepsOutline(const ink::VectorShape& shape)
{
    return shape.Attribute("class") == "part" || EndsWith(shape.id, "-collider");
}

// The parts of a design, numbered 0, 1, 2 ... by data-part, as the game builds them.
void CheckParts(const ink::VectorArt& art)
{
    std::set<int> seen;
    for (const auto& shape : art.shapes) {
        if (shape.Attribute("class") != "part") continue;
        const std::string index = shape.Attribute("data-part");
        // Stays -1 when stoi throws, as it does for an empty or out-of-range index, so one test
        // below covers those cases and negative numbers.
        int i = -1;
        try {
            std::size_t used = 0;
            i = std::stoi(index, &used);
            // stoi stops at the first character it cannot use: "3a" gives 3 with one of two
            // characters used, and is refused here.
            if (used != index.size()) i = -1;
        } catch (const std::exception&) {
        }
        if (i < 0)
            throw ink::ContentError(art.source + ": part with data-part '" + index + "' is not a number");
        // Compares numbers, not text, so "1" and "01" count as the same part.
        if (!seen.insert(i).second)
            throw ink::ContentError(art.source + ": data-part " + index + " is used twice");
    }
    // The set iterates in ascending order, so the first mismatch is the first gap. With parts 0, 1
    // and 3, the 3 meets an expected 2, which the increment makes 3, hence the minus 1 in the
    // message.
    int expected = 0;
    for (int i : seen)
        if (i != expected++)
            throw ink::ContentError(art.source + ": part " + std::to_string(expected - 1) + " is missing");
    if (seen.empty()) throw ink::ContentError(art.source + ": a design without parts (class=\"part\")");
}

}  // namespace

ink::VectorArt CompileArt(const std::string& svgText, const std::string& sourceName)
{
    ink::VectorArt art = ink::svg::Parse(svgText, sourceName);
    for (ink::VectorShape& shape : art.shapes) {
        // Keeps class and names that start with "data-". CheckParts later reads data-part from
        // these trimmed shapes.
        std::erase_if(shape.attributes,
                      [](const auto& kv) { return kv.first != "class" && kv.first.rfind("data-", 0) != 0; });
        if (!KeepsOutline(shape)) {
            shape.contours.clear();
            shape.closed.clear();
        }
    }
    return art;
}

Catalogue LoadCatalogueFiles(const std::string& assetDir)
{
    return ParseCatalogue(GatherCatalogueTexts(
        [&](const std::string& entry) {
            try {
                return ReadFile(fs::path(assetDir) / entry);
            } catch (const ink::ContentError& e) {
                // Rethrown with the same text, so an unreadable file is reported as a catalogue
                // error.
                throw CatalogueError(e.what());
            }
        },
        assetDir + "/"));
}

ink::PackWriter CompileContent(const CompileOptions& options, CompileReport* report)
{
    // Counted locally and copied out at the end, so the caller's report is untouched if anything
    // throws.
    CompileReport counts;
    ink::PackWriter pack;
    const fs::path root(options.assetDir);
    if (!fs::is_directory(root)) throw ink::ContentError(options.assetDir + ": not a folder");

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration order is unspecified; sorting makes the order of entries repeatable.
    std::sort(files.begin(), files.end());

    std::map<std::string, ink::VectorArt> pictures;  // by source path
    for (const fs::path& file : files) {
        // Forward slashes on every platform, so that names match lookups such as "bodyparts/" plus
        // a part name.
        const std::string name = fs::relative(file, root).generic_string();
        const std::string ext = file.extension().string();
        if (ext == ".svg") {
            const std::string text = ReadFile(file);
            ink::VectorArt art = CompileArt(text, name);
            std::vector<uint8_t> bytes = ink::EncodeArt(art);
            // Both sizes are taken before `bytes` is moved into the pack.
            counts.sourceBytes += text.size();
            counts.artBytes += bytes.size();
            ++counts.pictures;
            pack.Add(ArtEntry(name), std::move(bytes));
            pictures.emplace(name, std::move(art));
        } else if (ext == ".wav") {
            pack.Add(name, Bytes(ReadFile(file)));
            ++counts.sounds;
        } else if (ext == ".json") {
            pack.Add(name, Bytes(ReadFile(file)));
            ++counts.dataFiles;
        }
    }

    // What the game will look for must be there and read as it expects.
    const Catalogue catalogue = LoadCatalogueFiles(options.assetDir);
    // Finds a packed picture by source path, or throws naming who asked for it. The reference
    // points into `pictures`, which is not changed after this point.
    auto need = [&](const std::string& source, const std::string& who) -> const ink::VectorArt& {
        auto it = pictures.find(source);
        if (it == pictures.end())
            throw ink::ContentError(who + " names " + source + ", which is not under " + options.assetDir);
        return it->second;
    };
    for (const Category& category : catalogue.categories) {
        for (const std::string& design : category.categoryTattoos)
            CheckParts(need(design, "category " + category.categoryName));
        // Free-style art only has to exist; unlike the designs above, it needs no numbered parts.
        if (!category.freeStyleCategoryArt.empty())
            need(category.freeStyleCategoryArt, "category " + category.categoryName);
    }
    for (const Client& client : catalogue.clients)
        if (!client.photo.empty()) need(client.photo, "client " + client.name);
    for (const std::string& part : kBodyPartNames) {
        const ink::VectorArt& art = need("bodyparts/" + part + ".svg", "the body parts");
        // Both ids end in "-collider", so KeepsOutline has left their contours in the compiled
        // art.
        for (const char* id : {"outline-collider", "inarea-collider"})
            if (!art.FindById(id))
                throw ink::ContentError(art.source + ": needs a path with id \"" + id + "\"");
    }
    // The result is dropped; parsing here serves only as a check.
    game::ParseWebAddresses(ReadFile(root / game::kWebAddressesEntry),
                            options.assetDir + "/" + game::kWebAddressesEntry);

    // Fonts come from the paths in the options and go in under fixed entry names, whatever the
    // files are called.
    for (auto [path, entry] : {std::pair{&options.regularFont, ink::kRegularFontEntry},
                               {&options.boldFont, ink::kBoldFontEntry}}) {
        if (path->empty()) throw ink::ContentError(std::string("no font file given for ") + entry);
        pack.Add(entry, Bytes(ReadFile(*path)));
        ++counts.fonts;
    }
    if (report) *report = counts;
    return pack;
}

}  // namespace content
