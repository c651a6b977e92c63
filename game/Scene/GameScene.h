#pragma once
// The game scene: every screen area built, laid out on the 1080 x 1920 canvas and wired.
#include "engine/core/Scene.h"
#include "game/Scene/SceneContent.h"

namespace game {

class GameManager;

// The builder of the current runtime's content pack (its services' `content`).
void BuildGameScene(ink::Scene& scene);
void BuildGameScene(ink::Scene& scene, const SceneContent& content);
// The same with other web addresses than the content's (the desktop's --web-base).
void BuildGameScene(ink::Scene& scene, const SceneContent& content, const WebAddresses& web);

}  // namespace game
