#pragma once
// Everything the authored scene is made from: the catalogue records and the loaded artwork.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/svg/Svg.h"
#include "game/Scene/WebAddresses.h"
#include "game/Scripts/Managers/ColorManager.h"
#include "game/Scripts/Managers/LevelManager.h"
#include "game/Scripts/Managers/TattooManager.h"

namespace ink {
class AudioClip;
}

namespace game {

using SvgPtr = std::shared_ptr<const ink::svg::Document>;

struct BodyPartArt
{
    SvgPtr skin;                                  // the drawn body part
    std::vector<std::vector<ink::Vec2>> outline;  // body outline collider, SVG units (y up, centred)
    std::vector<std::vector<ink::Vec2>> inArea;   // where a design may be coloured
};

struct SceneContent
{
    std::vector<LevelManager> levels;       // in level order
    std::vector<SvgPtr> portraits;          // one per level
    std::vector<TattooManager> categories;  // in CategoryID order; pictures are the designs
    std::map<std::string, SvgPtr> designs;  // by tattoo key ("C6 T0")
    std::vector<SvgPtr> categoryArt;        // the freestyle page picture of each category, in order
    std::vector<ColorManager> palette;      // rows in family order
    std::vector<int> unlocksNumber;
    std::vector<int> starsToUnlock;
    std::vector<ink::Vec2> templateVectors, templateScales;
    std::array<BodyPartArt, 9> bodyParts;  // by BodyPart value
    std::map<std::string, SvgPtr> icons;   // by file stem ("star", "lock", ...)
    std::map<std::string, SvgPtr> tools;   // by file stem ("ink-machine", "finishing-hand")
    SvgPtr title;                          // the title banner
    std::map<std::string, std::shared_ptr<const ink::AudioClip>> sounds;  // by file stem
    WebAddresses web;
};

// Loads the catalogue and artwork under assetDir (INK_ASSET_DIR unless told otherwise). Throws with
// the file and field at fault. Loaded once per process and shared: scene reloads reuse it.
const SceneContent& LoadSceneContent(const std::string& assetDir);
std::string DefaultAssetDir();

}  // namespace game
