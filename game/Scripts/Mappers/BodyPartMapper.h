#pragma once
// Hands out the body part object of a client's body part; its first child holds the design.
#include "engine/core/SceneObject.h"
#include "game/Scripts/Managers/LevelManager.h"

namespace game {

class BodyPartMapper final : public ink::Component
{
    INK_COMPONENT(BodyPartMapper)
  public:
    ink::Ref<ink::SceneObject> FemaleFoot;
    ink::Ref<ink::SceneObject> FemaleCalf;
    ink::Ref<ink::SceneObject> FemaleFrontWaist;
    ink::Ref<ink::SceneObject> FemaleBack;
    ink::Ref<ink::SceneObject> FemaleArm;
    ink::Ref<ink::SceneObject> FemaleBackWaist;
    ink::Ref<ink::SceneObject> MaleBack;
    ink::Ref<ink::SceneObject> MaleTorso;
    ink::Ref<ink::SceneObject> MaleArm;
    ink::Ref<ink::Transform> CurrentPart;

    // Activates the body part, remembers it in CurrentPart and returns its design holder. Only
    // the nine body parts are served: Freestyle or any other value throws.
    ink::Transform& LoadBodyPart(LevelManager::BodyPart SelectedPart);
};

}  // namespace game
