#pragma once
// The game's catalogue files (assets/catalogue/*.json, entries of the same names in the content
// pack) read into plain records: clients, design
// categories, the palette, the unlock counts, the stars that open each freestyle category and the
// template layout. Enumerated fields hold the game's enumeration values (ClientID, BodyPart,
// CategoryID, MajorShades) and keep the name as written. Every fault names the file and the field.
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ink {
class ContentPack;
}

namespace content {

class CatalogueError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// Value order of the game's enumerations, as the catalogue spells them.
extern const std::vector<std::string> kClientNames;    // "F1".."F10", "M1".."M10" (values 0..19)
extern const std::vector<std::string> kBodyPartNames;  // "FemaleFoot".."MaleArm" (values 0..8)
extern const std::vector<std::string> kCategoryNames;  // "Animals".."Tribal" (values 0..9)
extern const std::vector<std::string> kFamilyNames;    // "Black".."Pink" (values 0..9)

struct Client
{
    int myId = 0;         // ClientID value
    std::string idName;   // "F1"
    int levelNumber = 0;  // 1-based, equal to the record's position + 1
    bool hasReferenceTattoo = false;
    std::string photo;  // portrait, relative to the asset folder
    std::string name;
    std::string profession;
    int currentBodyPart = 0;  // BodyPart value
    std::string bodyPartName;
    std::string tattooStatement;
    int preferredCategory = 0;     // CategoryID value
    int preferredTattooIndex = 0;  // 0..3
    std::string colorStatement;
    std::vector<int> myShade;  // MajorShades values, 1 to 4 of them

    std::string TattooKey() const;  // "C5 T3"
};

struct Category
{
    int myCategoryId = 0;  // CategoryID value, equal to the record's position
    std::string categoryName;
    std::vector<std::string> categoryTattoos;  // design pictures, relative to the asset folder (4)
    std::string freeStyleCategoryArt;          // relative to the asset folder
};

struct PaletteFamily
{
    int majorShade = 0;  // MajorShades value, equal to the row's position
    std::string name;
    ink::Color majorShadeColor;           // the family button
    std::string majorShadeHex;            // RRGGBB as written
    std::vector<ink::Color> minorShades;  // ten shades, darkest first
    std::vector<std::string> minorShadeHex;
};

struct TemplateLayout
{
    std::vector<ink::Vec2> templateVectors;  // per design at category * 4 + design index
    std::vector<ink::Vec2> templateScales;   // (0, 0) stands for (4, 4)
};

struct Catalogue
{
    std::vector<Client> clients;
    std::vector<Category> categories;
    std::vector<PaletteFamily> palette;
    std::vector<int> unlocksNumber;  // per level: designs unlocked by its first 3-star finish
    std::vector<int> starsToUnlock;  // per freestyle category position
    TemplateLayout templates;
};

// The text of one catalogue file and the name its faults are reported under (its path).
struct CatalogueFile
{
    std::string name;
    std::string text;
};

struct CatalogueTexts
{
    CatalogueFile clients, categories, palette, progression, templates;
};

// The five files, by their path under assets/, which is also their entry name in the pack.
inline constexpr std::array<const char*, 5> kCatalogueEntries = {
    "catalogue/clients.json", "catalogue/categories.json", "catalogue/palette.json",
    "catalogue/progression.json", "catalogue/templates.json"};

// The five texts through `read` (an entry name to its text; it throws when it cannot), each named
// `where` + its entry name in faults.
CatalogueTexts GatherCatalogueTexts(const std::function<std::string(const std::string& entry)>& read,
                                    const std::string& where);
// Reads and checks the catalogue entries of the pack. Throws CatalogueError on bad JSON or a bad
// field, ContentError on an entry that is missing or damaged.
Catalogue LoadCatalogue(const ink::ContentPack& pack);
// The same from the five texts; throws CatalogueError naming the file and the field at fault.
Catalogue ParseCatalogue(const CatalogueTexts& files);

// "RRGGBB" (upper or lower case) to an opaque colour; throws CatalogueError naming `where`.
ink::Color ParseHex(const std::string& hex, const std::string& where);

}  // namespace content
