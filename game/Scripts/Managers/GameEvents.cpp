/*
 * Turns analytics events into the names that are sent, and level numbers into their enter and exit
 * events, relying on the enum's values being contiguous.
 */
#include "game/Scripts/Managers/GameEvents.h"

namespace game {

namespace {
// Indexed by the enum's value, so the order must match GameEvents exactly. Too many names fail to
// compile, but too few would leave null pointers at the end.
constexpr const char* kNames[kGameEventCount] = {
    "None",        "LaunchGame",   "FacebookLogin", "GuestLogin",     "ClientGameMode", "FreestyleGameMode",
    "InkSelect",   "InkRotate",    "LevelStart",    "LevelReplay",    "Save",           "Reset",
    "Level1Stars", "Level2Stars",  "Level3Stars",   "LevelCompleted", "GameExit",       "Level1Enter",
    "Level1Exit",  "Level2Enter",  "Level2Exit",    "Level3Enter",    "Level3Exit",     "Level4Enter",
    "Level4Exit",  "Level5Enter",  "Level5Exit",    "Level6Enter",    "Level6Exit",     "Level7Enter",
    "Level7Exit",  "Level8Enter",  "Level8Exit",    "Level9Enter",    "Level9Exit",     "Level10Enter",
    "Level10Exit", "Level11Enter", "Level11Exit",   "Level12Enter",   "Level12Exit",    "Level13Enter",
    "Level13Exit", "Level14Enter", "Level14Exit",   "Level15Enter",   "Level15Exit",    "Level16Enter",
    "Level16Exit", "Level17Enter", "Level17Exit",   "Level18Enter",   "Level18Exit",    "Level19Enter",
    "Level19Exit", "Level20Enter", "Level20Exit",
};
}  // namespace

const char* GameEventName(GameEvents e)
{
    // An enum can hold an undeclared number, so the range is tested before indexing.
    int v = static_cast<int>(e);
    return (v >= 0 && v < kGameEventCount) ? kNames[v] : "";
}

std::optional<GameEvents> LevelEnterEvent(int level)
{
    // Level 0 would otherwise give 15, LevelCompleted, and level 21 would give 57, past the last
    // event.
    if (level < 1 || level > 20) return std::nullopt;
    // Enter events hold the odd values from 17: level 1 gives 17, level 20 gives 55.
    return static_cast<GameEvents>(2 * level + 15);
}

std::optional<GameEvents> LevelExitEvent(int level)
{
    if (level < 1 || level > 20) return std::nullopt;
    // Each exit follows its enter by one: level 1 gives 18, level 20 gives 56.
    return static_cast<GameEvents>(2 * level + 16);
}

}  // namespace game
