#pragma once
// The scene the game starts with until the real screens exist: a world shape, a title, a picture
// and a button that changes the title and the shape's colour when tapped.
#include "engine/core/Scene.h"

namespace game {

// Canvas position and size (canvas units) of the placeholder's button, for scripted taps.
inline constexpr float kPlaceholderButtonY = -640;
inline constexpr float kPlaceholderButtonWidth = 560, kPlaceholderButtonHeight = 160;

void BuildPlaceholderScene(ink::Scene& scene);

}  // namespace game
