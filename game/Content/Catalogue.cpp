/*
 * Turns the five JSON texts of the catalogue into checked records and throws at the first fault,
 * so a caller gets a complete catalogue or none. LoadCatalogue gathers the texts from the pack and
 * hands them to ParseCatalogue, which reads clients, categories and palette first because the
 * lengths of the progression and template lists are checked against the client and category
 * counts. Names in the JSON become integers by their position in the name tables below. Levels,
 * categories and palette rows must also stand at the position they declare, so a list index and
 * the stored value can be used for each other.
 */
#include "game/Content/Catalogue.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/content/ContentPack.h"
#include "engine/platform/Json.h"

namespace content {

// A name's index here is the value stored in myId: "F1" gives 0 and "M1" gives 10. Inserting or
// reordering names changes the stored values.
const std::vector<std::string> kClientNames = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
                                               "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10"};
const std::vector<std::string> kBodyPartNames = {"FemaleFoot", "FemaleCalf", "FemaleFrontWaist",
                                                 "FemaleBack", "FemaleArm",  "FemaleBackWaist",
                                                 "MaleBack",   "MaleTorso",  "MaleArm"};
// Besides giving the category values, this order is the one the records of the categories file
// must follow.
const std::vector<std::string> kCategoryNames = {"Animals", "Birds",   "Butterflies", "Fantasy", "Flowers",
                                                 "Hearts",  "Mandala", "Marine",      "Skulls",  "Tribal"};
const std::vector<std::string> kFamilyNames = {"Black", "Red",        "Purple", "Blue",   "Cyan",
                                               "Green", "Chartreuse", "Yellow", "Orange", "Pink"};

namespace {

// Bounds a client's preferred design, fixes the length of each category's design list and sizes
// the template lists. The fault texts "must be 0 to 3" and "must list four designs" spell the
// number out, so they have to change with it.
constexpr int kDesignsPerCategory = 4;
constexpr int kShadesPerFamily = 10;

using ink::JsonValue;

// Since this never returns, Lookup can end without a return value and ParseHex can leave its digit
// unset on the failing branch. Inside File the member of the same name hides this one, which is
// why calls there are written content::Fail.
[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw CatalogueError(where + ": " + what);
}

// One catalogue file: its values are read through the engine's JSON view, and every fault names
// the file and the field's path in it ("clients.json: clients[3].MyShade[1]").
class File
{
  public:
    explicit File(const CatalogueFile& file) : path_(file.name), root_(Parse(file)) {}

    const JsonValue& root() const { return root_; }
    std::string Where(const JsonValue& v) const
    {
        return path_ + ": " + (v.path().empty() ? "the top" : v.path());
    }
    // Builds the path from the parent, so it can name a member that does not exist: object
    // "clients[3]" and key "Photo" give "clients[3].Photo" after the file's name. At the top level
    // the key stands alone.
    std::string Where(const JsonValue& obj, const std::string& key) const
    {
        return path_ + ": " + (obj.path().empty() ? key : obj.path() + "." + key);
    }
    [[noreturn]] void Fail(const JsonValue& v, const std::string& what) const
    {
        content::Fail(Where(v), what);
    }

    // The object test comes first, so a number or list standing where a record belongs is reported
    // as that and not as a missing key. Once this has succeeded for a key, callers index the same
    // object with it directly.
    JsonValue Member(const JsonValue& obj, const std::string& key) const
    {
        if (!obj.IsObject()) Fail(obj, "expected an object");
        if (!obj.Has(key)) content::Fail(Where(obj, key), "missing");
        return obj[key];
    }
    std::string Text(const JsonValue& v) const
    {
        if (!v.IsString()) Fail(v, "expected text");
        return v.AsText();
    }
    std::string Text(const JsonValue& obj, const std::string& key) const { return Text(Member(obj, key)); }
    int Int(const JsonValue& v) const
    {
        if (!v.IsWholeNumber()) Fail(v, "expected a whole number");
        // The range is tested in 64 bits before narrowing, so 2147483648 is refused instead of
        // turning into another int.
        const std::int64_t n = v.AsInt();
        if (n < INT32_MIN || n > INT32_MAX) Fail(v, "number out of range");
        return static_cast<int>(n);
    }
    bool Bool(const JsonValue& obj, const std::string& key) const
    {
        const JsonValue v = Member(obj, key);
        if (!v.IsBool()) Fail(v, "expected true or false");
        return v.AsBool();
    }
    JsonValue Array(const JsonValue& v) const
    {
        if (!v.IsArray()) Fail(v, "expected a list");
        return v;
    }
    JsonValue Array(const JsonValue& obj, const std::string& key) const { return Array(Member(obj, key)); }
    // Exact, case-sensitive search that returns the index: "Blue" among the family names gives 3.
    // An unknown name throws, so callers have no "not found" value to test.
    int Lookup(const std::vector<std::string>& names, const JsonValue& v, const char* kind) const
    {
        const std::string value = Text(v);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == value) return static_cast<int>(i);
        Fail(v, std::string("unknown ") + kind + " \"" + value + "\"");
    }

  private:
    // Static because it runs while root_ is still being initialised. It takes the whole
    // CatalogueFile so that a syntax error can carry the file's name, and it turns the JSON error
    // into the type the other faults use.
    static JsonValue Parse(const CatalogueFile& file)
    {
        try {
            return JsonValue::Parse(file.text);
        } catch (const ink::JsonError& e) {
            throw CatalogueError(file.name + ": not valid JSON (" + e.what() + ")");
        }
    }

    std::string path_;
    JsonValue root_;
};

std::vector<Client> ReadClients(const CatalogueFile& file)
{
    const File f(file);
    const JsonValue list = f.Array(f.root(), "clients");
    std::vector<Client> clients;
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonValue c = list[i];
        Client out;
        // Reading the text first proves that the record is an object and has the key, which is
        // what lets the next line use c["MyID"] directly. CurrentBodyPart and the palette's
        // MajorShade follow the same pattern.
        out.idName = f.Text(c, "MyID");
        out.myId = f.Lookup(kClientNames, c["MyID"], "client");
        out.levelNumber = f.Int(f.Member(c, "LevelNumber"));
        // The unlock counts are stored per level, so entry i belongs to clients[i] only while this
        // holds. myId is not tied to the position: levels may list the clients in any order.
        if (out.levelNumber != static_cast<int>(i) + 1)
            f.Fail(c["LevelNumber"], "must be the record's position + 1 (" + std::to_string(i + 1) + ")");
        out.hasReferenceTattoo = f.Bool(c, "HasReferenceTattoo");
        out.photo = f.Text(c, "Photo");
        out.name = f.Text(c, "Name");
        out.profession = f.Text(c, "Profession");
        out.bodyPartName = f.Text(c, "CurrentBodyPart");
        out.currentBodyPart = f.Lookup(kBodyPartNames, c["CurrentBodyPart"], "body part");
        out.tattooStatement = f.Text(c, "TattooStatement");
        out.preferredCategory = f.Lookup(kCategoryNames, f.Member(c, "PreferredCategory"), "category");
        out.preferredTattooIndex = f.Int(f.Member(c, "PreferredTattooIndex"));
        if (out.preferredTattooIndex < 0 || out.preferredTattooIndex >= kDesignsPerCategory)
            f.Fail(c["PreferredTattooIndex"], "must be 0 to 3");
        out.colorStatement = f.Text(c, "ColorStatement");
        const JsonValue shades = f.Array(c, "MyShade");
        if (shades.size() == 0 || shades.size() > 4) f.Fail(shades, "must name one to four families");
        // The order is kept as written, and a family named twice is stored twice.
        for (size_t k = 0; k < shades.size(); ++k)
            out.myShade.push_back(f.Lookup(kFamilyNames, shades[k], "colour family"));
        clients.push_back(std::move(out));
    }
    return clients;
}

std::vector<Category> ReadCategories(const CatalogueFile& file)
{
    const File f(file);
    const JsonValue list = f.Array(f.root(), "categories");
    std::vector<Category> categories;
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonValue c = list[i];
        Category out;
        out.myCategoryId = f.Lookup(kCategoryNames, f.Member(c, "MyCategoryID"), "category");
        // Template entries are found by category value * 4 + design, so records must stand in
        // value order. This also rules out duplicates and an eleventh record, as no name has the
        // value 10. A shorter list passes, and the later length checks follow its size.
        if (out.myCategoryId != static_cast<int>(i))
            f.Fail(c["MyCategoryID"], "categories must be listed in category order");
        out.categoryName = f.Text(c, "CategoryName");
        const JsonValue pics = f.Array(c, "CategoryTattoos");
        if (pics.size() != kDesignsPerCategory) f.Fail(pics, "must list four designs");
        for (size_t k = 0; k < pics.size(); ++k) {
            // Tested here and not through Text so that the fault asks for a file name.
            if (!pics[k].IsString()) f.Fail(pics[k], "expected a file name");
            out.categoryTattoos.push_back(pics[k].AsText());
        }
        out.freeStyleCategoryArt = f.Text(c, "FreeStyleCategoryArt");
        categories.push_back(std::move(out));
    }
    return categories;
}

std::vector<PaletteFamily> ReadPalette(const CatalogueFile& file)
{
    const File f(file);
    const JsonValue list = f.Array(f.root(), "families");
    std::vector<PaletteFamily> rows;
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonValue row = list[i];
        PaletteFamily out;
        out.name = f.Text(row, "MajorShade");
        out.majorShade = f.Lookup(kFamilyNames, row["MajorShade"], "colour family");
        // As with categories, this makes the row index equal the family value and excludes
        // repeated families.
        if (out.majorShade != static_cast<int>(i))
            f.Fail(row["MajorShade"], "families must be listed in family order");
        out.majorShadeHex = f.Text(row, "MajorShadeColor");
        out.majorShadeColor = ParseHex(out.majorShadeHex, f.Where(row["MajorShadeColor"]));
        const JsonValue shades = f.Array(row, "MinorShades");
        if (shades.size() != kShadesPerFamily) f.Fail(shades, "must hold ten shades");
        for (size_t k = 0; k < shades.size(); ++k) {
            if (!shades[k].IsString()) f.Fail(shades[k], "expected RRGGBB");
            out.minorShadeHex.push_back(shades[k].AsText());
            // Both lists grow together, so index k is the same shade as text and as colour. The
            // element's own path goes along, so a bad digit is reported at that exact shade.
            out.minorShades.push_back(ParseHex(out.minorShadeHex.back(), f.Where(shades[k])));
        }
        rows.push_back(std::move(out));
    }
    return rows;
}

// Checks only that the values are ints; negative numbers and an empty list pass. The caller
// compares the length with the list it belongs to.
std::vector<int> IntList(const File& f, const std::string& key)
{
    const JsonValue list = f.Array(f.root(), key);
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i) out.push_back(f.Int(list[i]));
    return out;
}

std::vector<ink::Vec2> PairList(const File& f, const std::string& key)
{
    const JsonValue list = f.Array(f.root(), key);
    std::vector<ink::Vec2> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonValue p = list[i];
        // A double beyond a float's range would not convert.
        auto isFloat = [](const JsonValue& v) { return v.IsNumber() && std::fabs(v.AsNumber()) <= FLT_MAX; };
        // The tests run left to right: the value must be a list of exactly two before p[0] and
        // p[1] are looked at, and a number before its size is measured.
        if (!p.IsArray() || p.size() != 2 || !isFloat(p[0]) || !isFloat(p[1])) f.Fail(p, "expected [x, y]");
        out.push_back({static_cast<float>(p[0].AsNumber()), static_cast<float>(p[1].AsNumber())});
    }
    return out;
}

}  // namespace

std::string Client::TattooKey() const
{
    // The category is counted from 1 but the design from 0: category 4 with design 3 gives "C5
    // T3".
    return "C" + std::to_string(preferredCategory + 1) + " T" + std::to_string(preferredTattooIndex);
}

ink::Color ParseHex(const std::string& hex, const std::string& where)
{
    // With the length fixed at six, the index c * 2 + k below stays within 0 to 5. A leading "#"
    // is refused too, since it makes the text seven characters long.
    if (hex.size() != 6) Fail(where, "expected six hexadecimal digits, got \"" + hex + "\"");
    int channel[3];
    for (int c = 0; c < 3; ++c) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char ch = hex[c * 2 + k];
            int digit;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else
                Fail(where, "expected six hexadecimal digits, got \"" + hex + "\"");
            // The first digit of a pair is the high one: in "FF8000" the middle pair gives 8 * 16
            // + 0 = 128, and the channels become 255, 128 and 0, or about 1, 0.5 and 0 after the
            // division.
            value = value * 16 + digit;
        }
        channel[c] = value;
    }
    return {channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, 1.0f};
}

Catalogue ParseCatalogue(const CatalogueTexts& files)
{
    Catalogue cat;
    cat.clients = ReadClients(files.clients);
    cat.categories = ReadCategories(files.categories);
    cat.palette = ReadPalette(files.palette);

    const std::string& progPath = files.progression.name;
    const File prog(files.progression);
    cat.unlocksNumber = IntList(prog, "UnlocksNumber");
    cat.starsToUnlock = IntList(prog, "StarsToUnlock");
    // Clients must already be read here, as their count is the number of levels. With no clients,
    // only an empty list passes.
    if (cat.unlocksNumber.size() != cat.clients.size())
        Fail(progPath + ": UnlocksNumber",
             "needs one entry per level (" + std::to_string(cat.clients.size()) + ")");
    if (cat.starsToUnlock.size() != cat.categories.size())
        Fail(progPath + ": StarsToUnlock",
             "needs one entry per category (" + std::to_string(cat.categories.size()) + ")");

    const std::string& tplPath = files.templates.name;
    const File tpl(files.templates);
    cat.templates.templateVectors = PairList(tpl, "TemplateVectors");
    cat.templates.templateScales = PairList(tpl, "TemplateScales");
    // Ten categories need 40 entries in each template list; category 2, design 1 is entry 2 * 4 +
    // 1 = 9. Both lists are held to the same length because one index serves the offset and the
    // scale.
    const size_t designs = cat.categories.size() * kDesignsPerCategory;
    if (cat.templates.templateVectors.size() != designs)
        Fail(tplPath + ": TemplateVectors", "needs one entry per design (" + std::to_string(designs) + ")");
    if (cat.templates.templateScales.size() != designs)
        Fail(tplPath + ": TemplateScales", "needs one entry per design (" + std::to_string(designs) + ")");
    return cat;
}

CatalogueTexts GatherCatalogueTexts(const std::function<std::string(const std::string& entry)>& read,
                                    const std::string& where)
{
    CatalogueTexts files;
    // Must stay in the order of kCatalogueEntries, since the loop pairs the two by index. A swap
    // would put a text in the wrong record, and a longer entry list would run past these slots.
    CatalogueFile* slots[] = {&files.clients, &files.categories, &files.palette, &files.progression,
                              &files.templates};
    for (std::size_t i = 0; i < kCatalogueEntries.size(); ++i) {
        slots[i]->name = where + kCatalogueEntries[i];
        // The reader gets the bare entry name; the prefix goes only into the name used for faults.
        slots[i]->text = read(kCatalogueEntries[i]);
    }
    return files;
}

Catalogue LoadCatalogue(const ink::ContentPack& pack)
{
    // The lambda holds the pack by reference, which is enough because it is called only while the
    // texts are gathered. What ReadText throws passes through unchanged.
    return ParseCatalogue(GatherCatalogueTexts([&](const std::string& entry) { return pack.ReadText(entry); },
                                               "content pack " + pack.name() + ": "));
}

}  // namespace content
