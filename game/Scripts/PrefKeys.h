#pragma once
// Every key the game keeps in the preference store, in one place. A key is stored text that
// survives updates of the game: never rename one; a new one is added here, with its type.
#include <string>

namespace game::PrefKeys {

// Hearts.
inline constexpr const char* GameHearts = "GameHearts";          // int, 0..5
inline constexpr const char* LastRefillTime = "LastRefillTime";  // string, 64-bit date-time

// Saved colourings live under the save key ("CID3 C6 T0", "FS C6 T0") and these suffixes.
inline constexpr const char* SaveNamesSuffix = "MJ";       // colour names of the parts
inline constexpr const char* SavePosXSuffix = "POSX";      // float
inline constexpr const char* SavePosYSuffix = "POSY";      // float
inline constexpr const char* SaveRotationSuffix = "ROTZ";  // float, degrees
inline constexpr const char* SaveScaleSuffix = "SL";       // float
inline constexpr const char* TutorialRose = "TutorialRose";

// Reference colourings, under the tattoo key ("C6 T0") and these suffixes.
inline constexpr const char* ReferenceHexSuffix = "REF";
inline constexpr const char* ReferenceNamesSuffix = "REFMJ";
inline constexpr const char* ReferenceLesson = "ReferenceLesson";

// Progress. A design's unlock flag is stored under its tattoo key itself.
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* TotalStars = "TotalStars";
inline std::string LevelStars(int levelIndex)  // best stars of the client at catalogue index
{
    return "Level" + std::to_string(levelIndex) + "Stars";
}
inline constexpr const char* NewFSUnlocks = "NewFSUnlocks";
inline std::string FSCategoryVisited(int position)  // "FSCat0" .. "FSCat9"
{
    return "FSCat" + std::to_string(position);
}

// Scene-reload intents: written before a reload, read and deleted by the next scene start.
inline constexpr const char* LoadClient = "LoadClient";        // "True"
inline constexpr const char* LoadFreestyle = "LoadFreestyle";  // "True"
inline constexpr const char* TattooReset = "TattooReset";      // save key
inline constexpr const char* GetNextLevel = "GetNextLevel";    // save key
inline constexpr const char* TattooFSReset = "TattooFSReset";  // save key

// Tutorial.
inline constexpr const char* Tutorial = "Tutorial";  // "IsComplete" once finished
inline constexpr const char* TutorialComplete = "IsComplete";

// Prompts and counters.
inline constexpr const char* ClientIndicator = "ClientIndicator";  // int 0, 1, 2
inline constexpr const char* RemindRate = "RemindRate";
inline constexpr const char* RemindRateCount = "RemindRateCount";
inline constexpr const char* IntCount = "IntCount";  // returns to a list since the last ad offer
inline constexpr const char* LaunchCount = "LaunchCount";

// Sound switches ("ON" / "OFF").
inline constexpr const char* BGMusic = "BGMusic";
inline constexpr const char* IngameSounds = "IngameSounds";

// Identity.
inline constexpr const char* LoginMode = "LoginMode";
inline constexpr const char* MyGuestID = "MyGuestID";
inline constexpr const char* MyFBID = "MyFBID";
inline constexpr const char* MyName = "MyName";
// string: what the game server issued to this player's id on first contact; sent with every
// write to the server, shown and logged nowhere.
inline constexpr const char* ServerSecret = "ServerSecret";

// Build.
inline constexpr const char* Version = "Version";

// Diagnostic panel.
inline constexpr const char* DiagnosticPlayerName = "playername";
inline constexpr const char* DiagnosticFBID = "fbid";
inline constexpr const char* DiagnosticLevel = "level";

}  // namespace game::PrefKeys
