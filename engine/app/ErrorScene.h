#pragma once
// What the runner shows when the game's scene cannot be built (damaged content, say): a plain
// screen that says so, with the reason, instead of a black window.
#include <string>

#include "engine/core/Scene.h"

namespace ink {

inline constexpr const char* kErrorSceneTitle = "The game could not start";

// Builds the screen into `scene` (which should be empty).
void BuildErrorScene(Scene& scene, const std::string& reason);

}  // namespace ink
