#include "game/Content/Catalogue.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#ifndef INK_ASSET_DIR
#define INK_ASSET_DIR "assets"
#endif

namespace content {

using nlohmann::json;

const std::vector<std::string> kClientNames = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
                                               "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10"};
const std::vector<std::string> kBodyPartNames = {"FemaleFoot", "FemaleCalf", "FemaleFrontWaist",
                                                 "FemaleBack", "FemaleArm",  "FemaleBackWaist",
                                                 "MaleBack",   "MaleTorso",  "MaleArm"};
const std::vector<std::string> kCategoryNames = {"Animals", "Birds",   "Butterflies", "Fantasy", "Flowers",
                                                 "Hearts",  "Mandala", "Marine",      "Skulls",  "Tribal"};
const std::vector<std::string> kFamilyNames = {"Black", "Red",        "Purple", "Blue",   "Cyan",
                                               "Green", "Chartreuse", "Yellow", "Orange", "Pink"};

namespace {

constexpr int kDesignsPerCategory = 4;
constexpr int kShadesPerFamily = 10;

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw CatalogueError(where + ": " + what);
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CatalogueError(path + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

json ParseJson(const CatalogueFile& file)
{
    try {
        return json::parse(file.text);
    } catch (const json::exception& e) {  // syntax, and numbers beyond a double ("1e400")
        throw CatalogueError(file.name + ": not valid JSON (" + e.what() + ")");
    }
}

const json& Member(const json& obj, const std::string& key, const std::string& where)
{
    if (!obj.is_object()) Fail(where, "expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) Fail(where + "." + key, "missing");
    return *it;
}

std::string Text(const json& obj, const std::string& key, const std::string& where)
{
    const json& v = Member(obj, key, where);
    if (!v.is_string()) Fail(where + "." + key, "expected text");
    return v.get<std::string>();
}

int Int(const json& v, const std::string& where)
{
    if (!v.is_number_integer()) Fail(where, "expected a whole number");
    // Beyond 32 bits the conversion would wrap: 4294967297 must not read as 1.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                          : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    if (!fits) Fail(where, "whole number out of range");
    return v.get<int>();
}

// A number that a float holds (a double beyond its range does not convert).
bool IsFloat(const json& v)
{
    return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX;
}

bool Bool(const json& obj, const std::string& key, const std::string& where)
{
    const json& v = Member(obj, key, where);
    if (!v.is_boolean()) Fail(where + "." + key, "expected true or false");
    return v.get<bool>();
}

const json& Array(const json& v, const std::string& where)
{
    if (!v.is_array()) Fail(where, "expected a list");
    return v;
}

int Lookup(const std::vector<std::string>& names, const std::string& value, const std::string& where,
           const char* kind)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == value) return static_cast<int>(i);
    Fail(where, std::string("unknown ") + kind + " \"" + value + "\"");
}

std::string Index(const std::string& where, size_t i)
{
    return where + "[" + std::to_string(i) + "]";
}

std::vector<Client> ReadClients(const CatalogueFile& file)
{
    const std::string& path = file.name;
    const json doc = ParseJson(file);
    const json& list = Array(Member(doc, "clients", path), path + ": clients");
    std::vector<Client> clients;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + ": " + Index("clients", i);
        const json& c = list[i];
        Client out;
        out.idName = Text(c, "MyID", at);
        out.myId = Lookup(kClientNames, out.idName, at + ".MyID", "client");
        out.levelNumber = Int(Member(c, "LevelNumber", at), at + ".LevelNumber");
        if (out.levelNumber != static_cast<int>(i) + 1)
            Fail(at + ".LevelNumber", "must be the record's position + 1 (" + std::to_string(i + 1) + ")");
        out.hasReferenceTattoo = Bool(c, "HasReferenceTattoo", at);
        out.photo = Text(c, "Photo", at);
        out.name = Text(c, "Name", at);
        out.profession = Text(c, "Profession", at);
        out.bodyPartName = Text(c, "CurrentBodyPart", at);
        out.currentBodyPart = Lookup(kBodyPartNames, out.bodyPartName, at + ".CurrentBodyPart", "body part");
        out.tattooStatement = Text(c, "TattooStatement", at);
        out.preferredCategory =
            Lookup(kCategoryNames, Text(c, "PreferredCategory", at), at + ".PreferredCategory", "category");
        out.preferredTattooIndex = Int(Member(c, "PreferredTattooIndex", at), at + ".PreferredTattooIndex");
        if (out.preferredTattooIndex < 0 || out.preferredTattooIndex >= kDesignsPerCategory)
            Fail(at + ".PreferredTattooIndex", "must be 0 to 3");
        out.colorStatement = Text(c, "ColorStatement", at);
        const json& shades = Array(Member(c, "MyShade", at), at + ".MyShade");
        if (shades.empty() || shades.size() > 4) Fail(at + ".MyShade", "must name one to four families");
        for (size_t k = 0; k < shades.size(); ++k) {
            const std::string sat = at + "." + Index("MyShade", k);
            if (!shades[k].is_string()) Fail(sat, "expected a family name");
            out.myShade.push_back(Lookup(kFamilyNames, shades[k].get<std::string>(), sat, "colour family"));
        }
        clients.push_back(std::move(out));
    }
    return clients;
}

std::vector<Category> ReadCategories(const CatalogueFile& file)
{
    const std::string& path = file.name;
    const json doc = ParseJson(file);
    const json& list = Array(Member(doc, "categories", path), path + ": categories");
    std::vector<Category> categories;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + ": " + Index("categories", i);
        const json& c = list[i];
        Category out;
        out.myCategoryId =
            Lookup(kCategoryNames, Text(c, "MyCategoryID", at), at + ".MyCategoryID", "category");
        if (out.myCategoryId != static_cast<int>(i))
            Fail(at + ".MyCategoryID", "categories must be listed in category order");
        out.categoryName = Text(c, "CategoryName", at);
        const json& pics = Array(Member(c, "CategoryTattoos", at), at + ".CategoryTattoos");
        if (pics.size() != kDesignsPerCategory) Fail(at + ".CategoryTattoos", "must list four designs");
        for (size_t k = 0; k < pics.size(); ++k) {
            if (!pics[k].is_string()) Fail(at + "." + Index("CategoryTattoos", k), "expected a file name");
            out.categoryTattoos.push_back(pics[k].get<std::string>());
        }
        out.freeStyleCategoryArt = Text(c, "FreeStyleCategoryArt", at);
        categories.push_back(std::move(out));
    }
    return categories;
}

std::vector<PaletteFamily> ReadPalette(const CatalogueFile& file)
{
    const std::string& path = file.name;
    const json doc = ParseJson(file);
    const json& list = Array(Member(doc, "families", path), path + ": families");
    std::vector<PaletteFamily> rows;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + ": " + Index("families", i);
        const json& f = list[i];
        PaletteFamily out;
        out.name = Text(f, "MajorShade", at);
        out.majorShade = Lookup(kFamilyNames, out.name, at + ".MajorShade", "colour family");
        if (out.majorShade != static_cast<int>(i))
            Fail(at + ".MajorShade", "families must be listed in family order");
        out.majorShadeHex = Text(f, "MajorShadeColor", at);
        out.majorShadeColor = ParseHex(out.majorShadeHex, at + ".MajorShadeColor");
        const json& shades = Array(Member(f, "MinorShades", at), at + ".MinorShades");
        if (shades.size() != kShadesPerFamily) Fail(at + ".MinorShades", "must hold ten shades");
        for (size_t k = 0; k < shades.size(); ++k) {
            const std::string sat = at + "." + Index("MinorShades", k);
            if (!shades[k].is_string()) Fail(sat, "expected RRGGBB");
            out.minorShadeHex.push_back(shades[k].get<std::string>());
            out.minorShades.push_back(ParseHex(out.minorShadeHex.back(), sat));
        }
        rows.push_back(std::move(out));
    }
    return rows;
}

std::vector<int> IntList(const json& doc, const std::string& key, const std::string& path)
{
    const json& list = Array(Member(doc, key, path), path + ": " + key);
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i) out.push_back(Int(list[i], path + ": " + Index(key, i)));
    return out;
}

std::vector<ink::Vec2> PairList(const json& doc, const std::string& key, const std::string& path)
{
    const json& list = Array(Member(doc, key, path), path + ": " + key);
    std::vector<ink::Vec2> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + ": " + Index(key, i);
        const json& p = list[i];
        if (!p.is_array() || p.size() != 2 || !IsFloat(p[0]) || !IsFloat(p[1])) Fail(at, "expected [x, y]");
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return out;
}

}  // namespace

std::string Client::TattooKey() const
{
    return "C" + std::to_string(preferredCategory + 1) + " T" + std::to_string(preferredTattooIndex);
}

ink::Color ParseHex(const std::string& hex, const std::string& where)
{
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
            value = value * 16 + digit;
        }
        channel[c] = value;
    }
    return {channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, 1.0f};
}

std::string AssetDir()
{
    if (const char* env = std::getenv("INK_ASSET_DIR"); env && *env) return env;
    return INK_ASSET_DIR;
}

Catalogue ParseCatalogue(const CatalogueTexts& files)
{
    Catalogue cat;
    cat.clients = ReadClients(files.clients);
    cat.categories = ReadCategories(files.categories);
    cat.palette = ReadPalette(files.palette);

    const std::string& progPath = files.progression.name;
    const json prog = ParseJson(files.progression);
    cat.unlocksNumber = IntList(prog, "UnlocksNumber", progPath);
    cat.starsToUnlock = IntList(prog, "StarsToUnlock", progPath);
    if (cat.unlocksNumber.size() != cat.clients.size())
        Fail(progPath + ": UnlocksNumber",
             "needs one entry per level (" + std::to_string(cat.clients.size()) + ")");
    if (cat.starsToUnlock.size() != cat.categories.size())
        Fail(progPath + ": StarsToUnlock",
             "needs one entry per category (" + std::to_string(cat.categories.size()) + ")");

    const std::string& tplPath = files.templates.name;
    const json tpl = ParseJson(files.templates);
    cat.templates.templateVectors = PairList(tpl, "TemplateVectors", tplPath);
    cat.templates.templateScales = PairList(tpl, "TemplateScales", tplPath);
    const size_t designs = cat.categories.size() * kDesignsPerCategory;
    if (cat.templates.templateVectors.size() != designs)
        Fail(tplPath + ": TemplateVectors", "needs one entry per design (" + std::to_string(designs) + ")");
    if (cat.templates.templateScales.size() != designs)
        Fail(tplPath + ": TemplateScales", "needs one entry per design (" + std::to_string(designs) + ")");
    return cat;
}

Catalogue LoadCatalogue(const std::string& assetDir)
{
    const std::string dir = assetDir + "/catalogue/";
    CatalogueTexts files;
    for (auto [file, name] : {std::pair{&files.clients, "clients.json"},
                              {&files.categories, "categories.json"},
                              {&files.palette, "palette.json"},
                              {&files.progression, "progression.json"},
                              {&files.templates, "templates.json"}}) {
        file->name = dir + name;
        file->text = ReadText(file->name);
    }
    return ParseCatalogue(files);
}

}  // namespace content
