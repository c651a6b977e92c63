#pragma once
// The runner's own check scene (INK_SCENE=placeholder): a world shape, a title, a picture and a
// button that changes its label and the shape's colour when tapped (and logs the analytics event
// "PlaceholderTapped"). It answers input scripts too: its title can be seeded (the string
// "PlaceholderTitle", read at scene start) and it registers the values "title" and "button" (the
// labels' texts).
#include "engine/core/Scene.h"

namespace ink {

// Canvas position and size (canvas units) of the placeholder's button, for scripted taps.
inline constexpr float kPlaceholderButtonY = -640;
inline constexpr float kPlaceholderButtonWidth = 560, kPlaceholderButtonHeight = 160;

inline constexpr const char* kPlaceholderTitleKey = "PlaceholderTitle";
inline constexpr const char* kPlaceholderTapEvent = "PlaceholderTapped";

void BuildPlaceholderScene(Scene& scene);

}  // namespace ink
