/*
 * Turns an asset directory into one read-only SceneContent and keeps it for the life of the
 * process. LoadSceneContent looks the directory up in a locked cache and runs Load on a miss. Load
 * reads the catalogue first, since its records name the design, portrait and category files to
 * open, then adds the artwork and sounds found by folder. Exceptions from artwork pass out to the
 * caller, while a sound that fails is logged and skipped.
 */
#include "game/Scene/SceneContent.h"

#include <filesystem>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/Content/Catalogue.h"
#include "game/Scripts/Managers/Identifiers.h"

namespace game {

namespace {

// The position here is the index into SceneContent::bodyParts, so the order must follow the
// BodyPart values; index 2 loads FemaleFrontWaist.svg.
constexpr const char* kBodyPartFiles[9] = {"FemaleFoot", "FemaleCalf", "FemaleFrontWaist",
                                           "FemaleBack", "FemaleArm",  "FemaleBackWaist",
                                           "MaleBack",   "MaleTorso",  "MaleArm"};

SvgPtr LoadSvg(const std::filesystem::path& file)
{
    return std::make_shared<const ink::svg::Document>(ink::svg::LoadFile(file.string()));
}

// A body part file holds the skin artwork plus the two collider outlines, marked by id.
BodyPartArt LoadBodyPart(const std::filesystem::path& file)
{
    ink::svg::Document doc = ink::svg::LoadFile(file.string());
    BodyPartArt art;
    std::vector<ink::svg::Shape> skin;
    for (auto& shape : doc.shapes) {
        // Null means the shape is skin. A matching id sends the contours to that collider instead,
        // which keeps the outlines out of the drawn artwork.
        std::vector<std::vector<ink::Vec2>>* target = nullptr;
        if (shape.id == "outline-collider") target = &art.outline;
        if (shape.id == "inarea-collider") target = &art.inArea;
        if (!target) {
            skin.push_back(std::move(shape));
            continue;
        }
        // Fewer than three points enclose no area. A collider shape made up only of such contours
        // leaves its list empty and fails the check below.
        for (const auto& contour : shape.contours)
            if (contour.size() >= 3) target->push_back(contour);
    }
    if (art.outline.empty() || art.inArea.empty())
        throw ink::svg::SvgError(doc.source +
                                 ": needs paths with id \"outline-collider\" and \"inarea-collider\"");
    // The kept shapes were moved out of doc, so its list is replaced whole; the document's other
    // fields stay as loaded.
    doc.shapes = std::move(skin);
    art.skin = std::make_shared<const ink::svg::Document>(std::move(doc));
    return art;
}

SceneContent Load(const std::string& assetDir)
{
    namespace fs = std::filesystem;
    const fs::path root(assetDir);
    const content::Catalogue catalogue = content::LoadCatalogue(assetDir);
    SceneContent c;

    for (const auto& category : catalogue.categories) {
        TattooManager record;
        record.MyCategoryID = static_cast<CategoryID>(category.myCategoryId);
        record.CategoryName = category.categoryName;
        for (std::size_t t = 0; t < category.categoryTattoos.size(); ++t) {
            SvgPtr design = LoadSvg(root / category.categoryTattoos[t]);
            // The key table and the category record share one document, and t numbers both: a
            // category's third file has index 2 in each.
            c.designs[TattooKey(CategoryCode(category.myCategoryId), static_cast<int>(t))] = design;
            record.CategoryTattoos.push_back(design);
        }
        c.categories.push_back(std::move(record));
        // A category without a picture still gets a null entry, which keeps categoryArt in step
        // with categories.
        c.categoryArt.push_back(
            category.freeStyleCategoryArt.empty() ? nullptr : LoadSvg(root / category.freeStyleCategoryArt));
    }
    for (const auto& client : catalogue.clients) {
        LevelManager level;
        level.MyID = static_cast<ClientID>(client.myId);
        level.LevelNumber = client.levelNumber;
        level.HasReferenceTattoo = client.hasReferenceTattoo;
        level.Name = client.name;
        level.Profession = client.profession;
        level.CurrentBodyPart = static_cast<LevelManager::BodyPart>(client.currentBodyPart);
        level.TattooStatement = client.tattooStatement;
        level.PreferredCategory = static_cast<CategoryID>(client.preferredCategory);
        level.PreferredTattooIndex = client.preferredTattooIndex;
        level.ColorStatement = client.colorStatement;
        for (int shade : client.myShade) level.MyShade.push_back(static_cast<MajorShades>(shade));
        c.levels.push_back(std::move(level));
        c.portraits.push_back(client.photo.empty() ? nullptr : LoadSvg(root / client.photo));
        // level has been moved from by now, so the portrait is set on the stored record.
        c.levels.back().PhotoArt = c.portraits.back();
    }
    for (const auto& family : catalogue.palette) {
        ColorManager row;
        row.MajorShade = static_cast<MajorShades>(family.majorShade);
        row.MajorShadeColor = family.majorShadeColor;
        row.MinorShades = family.minorShades;
        c.palette.push_back(std::move(row));
    }
    c.unlocksNumber = catalogue.unlocksNumber;
    c.starsToUnlock = catalogue.starsToUnlock;
    c.templateVectors = catalogue.templates.templateVectors;
    c.templateScales = catalogue.templates.templateScales;
    for (int i = 0; i < 9; ++i)
        c.bodyParts[i] = LoadBodyPart(root / "bodyparts" / (std::string(kBodyPartFiles[i]) + ".svg"));
    // Icons, title, tools and sounds are optional: a missing folder leaves its map empty. Keys are
    // file stems, so lock.svg becomes "lock".
    if (fs::is_directory(root / "icons"))
        for (const auto& entry : fs::directory_iterator(root / "icons"))
            if (entry.path().extension() == ".svg")
                c.icons[entry.path().stem().string()] = LoadSvg(entry.path());
    if (fs::exists(root / "title" / "title.svg")) c.title = LoadSvg(root / "title" / "title.svg");
    if (fs::is_directory(root / "tools"))
        for (const auto& entry : fs::directory_iterator(root / "tools"))
            if (entry.path().extension() == ".svg")
                c.tools[entry.path().stem().string()] = LoadSvg(entry.path());
    c.web = LoadWebAddresses((root / "catalogue" / "online.json").string());
    const fs::path sounds = root / "sounds";
    if (fs::is_directory(sounds)) {
        for (const auto& entry : fs::directory_iterator(sounds)) {
            if (entry.path().extension() != ".wav") continue;
            try {
                // The clip is loaded before the map entry is made, so a failed file leaves no key
                // behind.
                c.sounds[entry.path().stem().string()] = ink::AudioClip::Load(entry.path().string());
            } catch (const std::exception& e) {
                ink::Log::Error(std::string("sound not loaded: ") + e.what());
            }
        }
    }
    return c;
}

}  // namespace

std::string DefaultAssetDir()
{
    return content::AssetDir();
}

const SceneContent& LoadSceneContent(const std::string& assetDir)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const SceneContent>> loaded;
    // Held through the load, so a second caller waits for the result instead of reading the files
    // again.
    std::lock_guard lock(mutex);
    // If Load throws, the slot stays null and the next call tries again. Entries are not removed,
    // so the returned reference stays valid. The path's text is the key: "assets" and "assets/"
    // would load separately.
    auto& slot = loaded[assetDir];
    if (!slot) slot = std::make_shared<const SceneContent>(Load(assetDir));
    return *slot;
}

}  // namespace game
