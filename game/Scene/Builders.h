#pragma once
// The builders of the game scene share what they wire through SceneRefs. The world (body parts,
// design templates, the ink machine) and the sound are built here; every screen and dialogue has its own
// builder under Screens/ (see Screens/Screens.h).
#include "engine/core/Scene.h"
#include "game/Scene/SceneContent.h"

namespace game {

class GameManager;
class ScreenManager;
class RateHandler;

// The world camera shows 19.2 units of height: one world unit is 100 canvas units.
inline constexpr float kWorldHalfHeight = 9.6f;

struct SceneRefs
{
    GameManager* gm = nullptr;
    ScreenManager* sm = nullptr;
    ink::SceneObject* canvas = nullptr;
    // The play layer shared by both modes (the second of the screen controller's GameplayScreen).
    ink::SceneObject* gameplay = nullptr;
    RateHandler* rate = nullptr;
};

void BuildSound(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildBodyParts(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildDesignTemplates(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildInkMachine(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);

}  // namespace game
