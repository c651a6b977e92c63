#include "game/Scripts/Managers/SpriteDragManager.h"

#include "game/Scripts/Managers/GameManager.h"

namespace game {

bool SpriteDragManager::IsDragging = false;
bool PinchHandler::IsPinching = false;

SpriteDragManager::SpriteDragManager() = default;
SpriteDragManager::SpriteDragManager(const SpriteDragManager& other) = default;
SpriteDragManager::~SpriteDragManager() = default;
PinchHandler::PinchHandler() = default;
PinchHandler::PinchHandler(const PinchHandler& other) = default;
PinchHandler::~PinchHandler() = default;

}  // namespace game
