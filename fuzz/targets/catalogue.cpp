// The catalogue files: the input takes the place of one of the five files (the one whose member
// it names), the other four being the real ones, so the checks across files see it too.
#include "game/Content/Catalogue.h"

#include <fstream>
#include <sstream>

#include "fuzz/FuzzCheck.h"

namespace {

content::CatalogueTexts RealFiles()
{
    content::CatalogueTexts files;
    const std::string dir = std::string(INK_SOURCE_ASSET_DIR) + "/catalogue/";
    for (auto [file, name] : {std::pair{&files.clients, "clients.json"},
                              {&files.categories, "categories.json"},
                              {&files.palette, "palette.json"},
                              {&files.progression, "progression.json"},
                              {&files.templates, "templates.json"}}) {
        std::ifstream in(dir + name, std::ios::binary);
        FUZZ_CHECK(in.good());
        std::stringstream text;
        text << in.rdbuf();
        file->name = name;
        file->text = text.str();
    }
    return files;
}

}  // namespace

// The file the input most likely stands for, by the member it names; any file for other input.
int SlotOf(std::string_view text)
{
    const char* const kMembers[] = {"\"clients\"", "\"categories\"", "\"families\"", "\"UnlocksNumber\"",
                                    "\"TemplateVectors\""};
    for (int slot = 0; slot < 5; ++slot)
        if (text.find(kMembers[slot]) != std::string_view::npos) return slot;
    return text.empty() ? 0 : static_cast<unsigned char>(text[0]) % 5;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const content::CatalogueTexts real = RealFiles();
    const std::string_view text = fuzz::Text(data, size);
    content::CatalogueTexts files = real;
    content::CatalogueFile* slots[] = {&files.clients, &files.categories, &files.palette, &files.progression,
                                       &files.templates};
    slots[SlotOf(text)]->text.assign(text);
    try {
        content::Catalogue cat = content::ParseCatalogue(files);
        FUZZ_CHECK(cat.unlocksNumber.size() == cat.clients.size());
        FUZZ_CHECK(cat.templates.templateVectors.size() == cat.categories.size() * 4);
        for (const auto& c : cat.clients) {
            FUZZ_CHECK(c.myId >= 0 && c.myId < static_cast<int>(content::kClientNames.size()));
            FUZZ_CHECK(c.preferredTattooIndex >= 0 && c.preferredTattooIndex < 4);
            FUZZ_CHECK(!c.myShade.empty() && c.myShade.size() <= 4);
        }
        for (const auto& f : cat.palette) FUZZ_CHECK(f.minorShades.size() == 10);
        for (const auto& v : cat.templates.templateVectors) FUZZ_CHECK(fuzz::Finite(v));
        for (const auto& v : cat.templates.templateScales) FUZZ_CHECK(fuzz::Finite(v));
    } catch (const content::CatalogueError& e) {
        FUZZ_CHECK(std::string_view(e.what()).find(".json") != std::string_view::npos);
    }
    return 0;
}
