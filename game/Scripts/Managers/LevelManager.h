/*
 * Plain data with no methods: a record joins a client's identity, portrait and words to the body
 * part, design and shades of their level.
 */
#pragma once
// One client and the level they stand for, as authored in the catalogue.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/Scripts/Managers/CategoryManager.h"
#include "game/Scripts/Managers/ColorManager.h"

namespace ink {
// A declaration is enough for the shared_ptr below; code that looks inside the artwork needs the
// full type.
struct VectorArt;
}

namespace game {

struct LevelManager
{
    // F1 to F10 count up from 0 to 9 and M1 restarts at 10, so an eleventh F entry would share the
    // value 10 with M1.
    enum class ClientID : int32_t {
        F1 = 0,
        F2,
        F3,
        F4,
        F5,
        F6,
        F7,
        F8,
        F9,
        F10,
        M1 = 10,
        M2,
        M3,
        M4,
        M5,
        M6,
        M7,
        M8,
        M9,
        M10,
        Freestyle = 20,
    };
    // Freestyle is 9 here but 20 in ClientID, so the two numberings can't be interchanged.
    enum class BodyPart : int32_t {
        FemaleFoot = 0,
        FemaleCalf = 1,
        FemaleFrontWaist = 2,
        FemaleBack = 3,
        FemaleArm = 4,
        FemaleBackWaist = 5,
        MaleBack = 6,
        MaleTorso = 7,
        MaleArm = 8,
        Freestyle = 9,
    };

    // A default record already reads as F1, level 1, so these fields can't show that it was left
    // unfilled.
    ClientID MyID = ClientID::F1;
    int LevelNumber = 1;
    bool HasReferenceTattoo = false;
    ink::Sprite Photo;
    std::string Name;
    std::string Profession;
    BodyPart CurrentBodyPart = BodyPart::FemaleFoot;
    std::string TattooStatement;
    CategoryID PreferredCategory = CategoryID::None;
    int PreferredTattooIndex = 0;
    std::string ColorStatement;
    std::vector<MajorShades> MyShade;
    // The portrait as drawn artwork (the game's portraits are vector pictures).
    std::shared_ptr<const ink::VectorArt> PhotoArt;
};

using ClientID = LevelManager::ClientID;

}  // namespace game
