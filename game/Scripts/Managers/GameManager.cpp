// Shared statics and construction of the game controller.
#include "game/Scripts/Managers/GameManager.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/Managers/UnlocksManager.h"
#include "game/Scripts/Mappers/ColorMapper.h"
#include "game/Scripts/Mappers/TattooMapper.h"

namespace game {

// Starts empty, so code running before it is assigned must expect no controller.
ink::Ref<GameManager> GameManager::instance;
// Opaque black, in agreement with the Black major shade below; the syntax string has no matching
// value yet.
ink::Color GameManager::CurrColor{0, 0, 0, 1};
MajorShades GameManager::CurrMajorShade = MajorShades::Black;
std::string GameManager::CurrColorSyntax;
GameManager::ColorMode GameManager::CurrentColoringMode = GameManager::ColorMode::HandTouch;
// Starts empty on each launch; a social sign-in sets it to "Facebook" in
// FacebookManager::StoreIdentity.
std::string GameManager::LoginMode;
bool GameManager::IsOn = false;

GameManager::GameManager() = default;
// Copies the per-object members only; the statics above stay shared by both objects. The const
// member Hearts allows this copy but rules out a defaulted assignment.
GameManager::GameManager(const GameManager& other) = default;
GameManager::~GameManager() = default;

}  // namespace game
