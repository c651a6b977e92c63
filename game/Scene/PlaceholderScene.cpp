/*
 * Adds one object carrying a camera to the scene it is given.
 */
#include "game/Scene/PlaceholderScene.h"

#include "engine/core/Camera.h"

namespace game {

void BuildPlaceholderScene(ink::Scene& scene)
{
    auto& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<ink::Camera>();
}

}  // namespace game
