#pragma once
// One builder per screen area. Each creates its objects, lays them out and wires the references
// the components expect.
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
    RateHandler* rate = nullptr;
};

void BuildSound(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildBodyParts(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildDesignTemplates(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildClientList(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildDesignSelection(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildColouringScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildNotices(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildLogin(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);
void BuildRatePrompt(ink::Scene& scene, const SceneContent& content, SceneRefs& refs);

}  // namespace game
