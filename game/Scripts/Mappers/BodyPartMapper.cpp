/*
 * Maps a body part value to its scene object, switches that object on and returns the transform of
 * its first child. The switch only chooses a slot; the shared steps after it do the work once for
 * whichever part was chosen.
 */
#include "game/Scripts/Mappers/BodyPartMapper.h"

#include <stdexcept>
#include <string>

namespace game {

ink::Transform& BodyPartMapper::LoadBodyPart(LevelManager::BodyPart SelectedPart)
{
    using BP = LevelManager::BodyPart;
    ink::Ref<ink::SceneObject>* slot = nullptr;
    switch (SelectedPart) {
        case BP::FemaleFoot:
            slot = &FemaleFoot;
            break;
        case BP::FemaleCalf:
            slot = &FemaleCalf;
            break;
        case BP::FemaleFrontWaist:
            slot = &FemaleFrontWaist;
            break;
        case BP::FemaleBack:
            slot = &FemaleBack;
            break;
        case BP::FemaleArm:
            slot = &FemaleArm;
            break;
        case BP::FemaleBackWaist:
            slot = &FemaleBackWaist;
            break;
        case BP::MaleBack:
            slot = &MaleBack;
            break;
        case BP::MaleTorso:
            slot = &MaleTorso;
            break;
        case BP::MaleArm:
            slot = &MaleArm;
            break;
        default:
            // Thrown before anything is changed, so CurrentPart still names the part loaded
            // earlier.
            throw std::invalid_argument("BodyPartMapper: no body part for value " +
                                        std::to_string(static_cast<int>(SelectedPart)));
    }
    // The first star yields the Ref field, the second the object it refers to.
    ink::SceneObject& part = **slot;
    CurrentPart = &part.transform();
    // Only the requested part is touched; one activated by an earlier call keeps its state.
    part.SetActive(true);
    return part.GetChild(0).transform();
}

}  // namespace game
