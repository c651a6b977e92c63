#pragma once
// Everything the authored scene is made from: the catalogue records and the loaded artwork.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/VectorArt.h"
#include "game/Scene/WebAddresses.h"
#include "game/Scripts/Managers/ColorManager.h"
#include "game/Scripts/Managers/LevelManager.h"
#include "game/Scripts/Managers/TattooManager.h"

namespace ink {
class AudioClip;
class ContentPack;
}  // namespace ink

namespace game {

using ArtPtr = std::shared_ptr<const ink::VectorArt>;

struct BodyPartArt
{
    ArtPtr skin;                                  // the drawn body part
    std::vector<std::vector<ink::Vec2>> outline;  // body outline collider, SVG units (y up, centred)
    std::vector<std::vector<ink::Vec2>> inArea;   // where a design may be coloured
};

struct SceneContent
{
    std::vector<LevelManager> levels;       // in level order
    std::vector<ArtPtr> portraits;          // one per level
    std::vector<TattooManager> categories;  // in CategoryID order; pictures are the designs
    std::map<std::string, ArtPtr> designs;  // by tattoo key ("C6 T0")
    std::vector<ArtPtr> categoryArt;        // the freestyle page picture of each category, in order
    std::vector<ColorManager> palette;      // rows in family order
    std::vector<int> unlocksNumber;
    std::vector<int> starsToUnlock;
    std::vector<ink::Vec2> templateVectors, templateScales;
    std::array<BodyPartArt, 9> bodyParts;  // by BodyPart value
    std::map<std::string, ArtPtr> icons;   // by file stem ("star", "lock", ...)
    std::map<std::string, ArtPtr> tools;   // by file stem ("ink-machine", "finishing-hand")
    ArtPtr title;                          // the title banner
    std::map<std::string, std::shared_ptr<const ink::AudioClip>> sounds;  // by file stem
    WebAddresses web;
};

// Reads the catalogue, artwork and sounds from the content pack. Throws with the entry and field at
// fault (ContentError, CatalogueError). Loaded once per pack (by its name) and shared: scene
// reloads reuse it.
const SceneContent& LoadSceneContent(const ink::ContentPack& pack);
// The same, read anew each time (to measure it, or to see a damaged pack fail again).
SceneContent ReadSceneContent(const ink::ContentPack& pack);

}  // namespace game
