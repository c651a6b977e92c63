#pragma once
// Analytics events. The event name sent is the value's name exactly as written here.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class GameEvents : int32_t {
    None = 0,
    LaunchGame = 1,
    FacebookLogin = 2,
    GuestLogin = 3,
    ClientGameMode = 4,
    FreestyleGameMode = 5,
    InkSelect = 6,
    InkRotate = 7,
    LevelStart = 8,
    LevelReplay = 9,
    Save = 10,
    Reset = 11,
    Level1Stars = 12,
    Level2Stars = 13,
    Level3Stars = 14,
    LevelCompleted = 15,
    GameExit = 16,
    Level1Enter = 17,
    Level1Exit = 18,
    Level2Enter = 19,
    Level2Exit = 20,
    Level3Enter = 21,
    Level3Exit = 22,
    Level4Enter = 23,
    Level4Exit = 24,
    Level5Enter = 25,
    Level5Exit = 26,
    Level6Enter = 27,
    Level6Exit = 28,
    Level7Enter = 29,
    Level7Exit = 30,
    Level8Enter = 31,
    Level8Exit = 32,
    Level9Enter = 33,
    Level9Exit = 34,
    Level10Enter = 35,
    Level10Exit = 36,
    Level11Enter = 37,
    Level11Exit = 38,
    Level12Enter = 39,
    Level12Exit = 40,
    Level13Enter = 41,
    Level13Exit = 42,
    Level14Enter = 43,
    Level14Exit = 44,
    Level15Enter = 45,
    Level15Exit = 46,
    Level16Enter = 47,
    Level16Exit = 48,
    Level17Enter = 49,
    Level17Exit = 50,
    Level18Enter = 51,
    Level18Exit = 52,
    Level19Enter = 53,
    Level19Exit = 54,
    Level20Enter = 55,
    Level20Exit = 56,
};

inline constexpr int kGameEventCount = 57;

// The name of a declared value; empty for any other.
const char* GameEventName(GameEvents e);
// Level<N>Enter / Level<N>Exit for levels 1..20; nothing for any other level.
std::optional<GameEvents> LevelEnterEvent(int level);
std::optional<GameEvents> LevelExitEvent(int level);

}  // namespace game
