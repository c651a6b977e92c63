#pragma once
// The scene the game starts with until the real screens exist.
#include "engine/core/Scene.h"

namespace game {

void BuildPlaceholderScene(ink::Scene& scene);

}  // namespace game
