/*
 * Turns a content pack into one SceneContent holding records, pictures, colliders, sounds and
 * addresses. Load first lists the pictures the catalogue and folders ask for, has DecodeAll decode
 * them in one batch on several threads, then fills the records by looking the results up by entry
 * name. LoadSceneContent keeps one result per pack name behind a mutex for the life of the
 * process, while ReadSceneContent runs the same load without that cache.
 */
#include "game/Scene/SceneContent.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/content/ArtCodec.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryLedger.h"
#include "engine/core/ProcessMemory.h"
#include "game/Content/Catalogue.h"
#include "game/Content/ContentEntries.h"
#include "game/Scripts/Managers/Identifiers.h"

namespace game {

namespace {

// The position is the BodyPart value that indexes SceneContent::bodyParts, so the order is fixed:
// index 4 must stay "FemaleArm", or clients would get another body part.
constexpr const char* kBodyPartFiles[9] = {"FemaleFoot", "FemaleCalf", "FemaleFrontWaist",
                                           "FemaleBack", "FemaleArm",  "FemaleBackWaist",
                                           "MaleBack",   "MaleTorso",  "MaleArm"};

using Decoded = std::map<std::string, std::shared_ptr<ink::VectorArt>>;  // by entry name

// Every picture the scene is made of. Decoding is most of a start's content work (a million
// vertices), so a few threads share it; reads from the pack take turns, decoding does not.
Decoded DecodeAll(const ink::ContentPack& pack, std::vector<std::string> entries)
{
    // A picture named by several records is decoded once; unique removes only neighbouring
    // repeats, hence the sort.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    // Sized up front so that each thread writes only the slots whose index it drew, which needs no
    // lock and never reallocates.
    std::vector<std::shared_ptr<ink::VectorArt>> art(entries.size());
    std::atomic<std::size_t> next{0};
    std::mutex failed;
    std::exception_ptr failure;
    auto work = [&] {
        std::vector<uint8_t> bytes;  // one buffer a thread: a fresh one a picture is fresh memory
        // The atomic increment gives every index to exactly one thread, and a thread that finishes
        // early simply draws the next one.
        for (std::size_t i; (i = next++) < entries.size();) {
            try {
                pack.ReadInto(entries[i], bytes);
                art[i] = std::make_shared<ink::VectorArt>(
                    ink::DecodeArt(bytes, "content pack " + pack.name() + ": entry \"" + entries[i] + "\""));
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is stored
                // instead. Only the first is kept; moving `next` to the end makes the other
                // threads stop after the picture they are on.
                std::lock_guard held(failed);
                if (!failure) failure = std::current_exception();
                next = entries.size();
            }
        }
    };
    // The calling thread works too, so it is subtracted: 8 cores give 4 - 1 = 3 helpers, while 1
    // core, or an unknown count reported as 0, gives none.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1;
    std::vector<std::thread> threads;
    // Never starts more helpers than there are pictures beyond the caller's first: 2 entries start
    // one helper, 0 or 1 start none.
    for (unsigned i = 0; i < helpers && i + 1 < entries.size(); ++i) threads.emplace_back(work);
    work();
    // Joining comes before `failure` and `art` are read, and before the locals the threads refer
    // to go out of scope.
    for (auto& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
    Decoded decoded;
    for (std::size_t i = 0; i < entries.size(); ++i) decoded.emplace(entries[i], std::move(art[i]));
    return decoded;
}

// A body part file holds the skin artwork plus the two collider outlines, marked by id.
BodyPartArt SplitBodyPart(ink::VectorArt doc)
{
    BodyPartArt art;
    std::vector<ink::VectorShape> skin;
    for (auto& shape : doc.shapes) {
        std::vector<std::vector<ink::Vec2>>* target = nullptr;
        // Several shapes may carry the same id; their contours are gathered into one collider
        // list.
        if (shape.id == "outline-collider") target = &art.outline;
        if (shape.id == "inarea-collider") target = &art.inArea;
        if (!target) {
            skin.push_back(std::move(shape));
            continue;
        }
        // Fewer than three points enclose no area. An outline made only of such contours counts as
        // missing below.
        for (const auto& contour : shape.contours)
            if (contour.size() >= 3) target->push_back(contour);
    }
    if (art.outline.empty() || art.inArea.empty())
        throw ink::ContentError(doc.source +
                                ": needs paths with id \"outline-collider\" and \"inarea-collider\"");
    // The collider shapes are left out here so that they are not drawn with the skin. The error
    // above reads doc.source, so it has to come before doc is moved.
    doc.shapes = std::move(skin);
    art.skin = std::make_shared<const ink::VectorArt>(std::move(doc));
    return art;
}

std::size_t ArtBytes(const ink::VectorArt& art)
{
    // Capacities are counted rather than sizes, because reserved but unused room occupies memory
    // too.
    std::size_t bytes = sizeof art;
    auto mesh = [](const ink::Mesh& m) {
        return m.positions.capacity() * sizeof(ink::Vec2) + m.palette.capacity() * sizeof(ink::Color) +
               m.colorIndex.capacity() * sizeof(uint16_t) + m.uvs.capacity() * sizeof(ink::Vec2) +
               m.indices.capacityBytes();
    };
    for (const ink::VectorShape& s : art.shapes) {
        bytes += sizeof s + mesh(s.fillMesh) + mesh(s.strokeMesh);
        for (const auto& c : s.contours) bytes += c.capacity() * sizeof(ink::Vec2);
    }
    return bytes;
}

// The pictures' triangles and outlines: what the content holds in memory.
std::size_t ArtBytes(const SceneContent& c)
{
    std::size_t bytes = 0;
    auto add = [&](const ArtPtr& a) {
        if (a) bytes += ArtBytes(*a);
    };
    // The category and level records point to the same pictures as designs and portraits, so they
    // are not added again.
    for (const auto& [key, a] : c.designs) add(a);
    for (const ArtPtr& a : c.categoryArt) add(a);
    for (const ArtPtr& a : c.portraits) add(a);
    for (const BodyPartArt& b : c.bodyParts) add(b.skin);
    for (const auto& [stem, a] : c.icons) add(a);
    for (const auto& [stem, a] : c.tools) add(a);
    add(c.title);
    return bytes;
}

SceneContent Load(const ink::ContentPack& pack)
{
    const content::Catalogue catalogue = content::LoadCatalogue(pack);
    SceneContent c;

    std::vector<std::string> wanted;
    auto want = [&](const std::string& source) {
        // An empty source means no picture; the `art` lookup below answers it with null, so both
        // lambdas must treat it alike.
        if (!source.empty()) wanted.push_back(content::ArtEntry(source));
    };
    for (const auto& category : catalogue.categories) {
        for (const std::string& design : category.categoryTattoos) want(design);
        want(category.freeStyleCategoryArt);
    }
    for (const auto& client : catalogue.clients) want(client.photo);
    for (const char* part : kBodyPartFiles) want(std::string("bodyparts/") + part + ".svg");
    // The folders the scene picks its icons and tools from by name: every picture in them.
    std::vector<std::string> icons, tools;
    for (auto [folder, list] : {std::pair{"icons/", &icons}, {"tools/", &tools}})
        for (const std::string& entry : pack.Names(folder))
            if (content::EndsWith(entry, content::kArtSuffix)) {
                // These are already entry names, so they skip the ArtEntry conversion and serve
                // later as keys into the decoded map.
                list->push_back(entry);
                wanted.push_back(entry);
            }
    const std::string title = content::ArtEntry("title/title.svg");
    // The title is optional: without the entry c.title stays null, whereas other requested
    // pictures are looked up with at(), which throws when one is absent.
    if (pack.Has(title)) wanted.push_back(title);
    Decoded decoded = DecodeAll(pack, std::move(wanted));
    auto art = [&](const std::string& source) -> ArtPtr {
        return source.empty() ? nullptr : decoded.at(content::ArtEntry(source));
    };

    for (const auto& category : catalogue.categories) {
        TattooManager record;
        record.MyCategoryID = static_cast<CategoryID>(category.myCategoryId);
        record.CategoryName = category.categoryName;
        for (std::size_t t = 0; t < category.categoryTattoos.size(); ++t) {
            ArtPtr design = art(category.categoryTattoos[t]);
            // The key is built from the category code and the place in the list, so reordering a
            // category's designs changes their keys. A design without a picture still takes its
            // place: if the entry at 2 is empty, the next is still T3.
            c.designs[TattooKey(CategoryCode(category.myCategoryId), static_cast<int>(t))] = design;
            record.CategoryTattoos.push_back(design);
        }
        c.categories.push_back(std::move(record));
        c.categoryArt.push_back(art(category.freeStyleCategoryArt));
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
        // Pushed even when null, so that portraits[i] always belongs to levels[i]. The level has
        // already been moved into the list, so its photo is set through back().
        c.portraits.push_back(art(client.photo));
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
    // Moves the document out of the decoded map, leaving an emptied one behind, to avoid copying
    // its meshes. This is why Decoded holds non-const pictures, and why nothing after this step
    // should look up a body part there.
    for (int i = 0; i < 9; ++i)
        c.bodyParts[i] = SplitBodyPart(std::move(
            *decoded.at(content::ArtEntry(std::string("bodyparts/") + kBodyPartFiles[i] + ".svg"))));
    // The map key is the stem, so entries with equal stems collide and the later one replaces the
    // earlier.
    for (const std::string& entry : icons) c.icons[content::EntryStem(entry)] = decoded.at(entry);
    for (const std::string& entry : tools) c.tools[content::EntryStem(entry)] = decoded.at(entry);
    if (decoded.count(title)) c.title = decoded.at(title);
    c.web = ParseWebAddresses(pack.ReadText(kWebAddressesEntry),
                              "content pack " + pack.name() + ": " + kWebAddressesEntry);
    for (const std::string& entry : pack.Names("sounds/")) {
        if (!content::EndsWith(entry, ".wav")) continue;
        // A damaged pack is refused whole (it says which entry); a sound that does not decode is
        // only missing from the game.
        std::vector<uint8_t> wav = pack.Read(entry);
        // Only the decoding is inside the try; a failure of the read above passes on to the caller
        // and ends the load.
        try {
            c.sounds[content::EntryStem(entry)] = ink::AudioClip::FromWav(std::move(wav), entry);
        } catch (const std::exception& e) {
            ink::Log::Error(std::string("sound not loaded: ") + e.what());
        }
    }
    return c;
}

}  // namespace

const SceneContent& LoadSceneContent(const ink::ContentPack& pack)
{
    static std::mutex mutex;
    // Kept to the end of the process and never taken apart: freeing some fifty megabytes of
    // meshes would only make every exit slower.
    static auto* loaded = new std::map<std::string, std::shared_ptr<const SceneContent>>();
    // Held through the whole load, so a second caller waits for the finished content instead of
    // decoding it again.
    std::lock_guard lock(mutex);
    // The name alone identifies a pack: another pack object with the same name gets the content
    // loaded first.
    auto& slot = (*loaded)[pack.name()];
    // If Load throws, the slot stays null and the next call tries again. Once filled it is never
    // replaced or erased, so the returned reference stays valid until the process ends.
    if (!slot) {
        slot = std::make_shared<const SceneContent>(Load(pack));
        ink::MemoryLedger::Set("content: pictures", ArtBytes(*slot));
        // The decoding threads' scratch memory goes back to the system.
        ink::ReturnFreeMemory();
    }
    return *slot;
}

SceneContent ReadSceneContent(const ink::ContentPack& pack)
{
    // Neither consults nor fills the cache, and the caller owns the result along with its own
    // decoded pictures.
    return Load(pack);
}

}  // namespace game
