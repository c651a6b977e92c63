#pragma once
// The game's client for scores and shared colourings. The platform side reports the total of stars
// to the game services' leaderboard. The web side speaks a form POST and JSON replies with the
// game's server (one endpoint):
//
//   POST <ServerAddress>/_Tattoo/DatabaseManager.php, application/x-www-form-urlencoded
//     command=LeaderboardHandler&id=<player id>      -> the leaderboard reply
//     command=TattooHandler&level=<client code>      -> the players'-colourings reply
//     command=ReferenceHandler&id=..&color=..&ref=..&secret=.. -> the upload (reply dropped)
//     command=PlayerHandler&id=..&name=..            -> {"Player": {"secret": ".."}} (first contact)
//     command=ScoreHandler&id=..&name=..&stars=..&secret=.. -> {"Score": {"stars": "..", ..}}, or
//         409 {"Error": {"allowed": ".."}} when the total rose by more than the server takes at once
//
//   {"Leaderboard": {"players": [{"playerid": "..", "name": "..", "stars": ".."}, ..
//                                {.., "myrank": "12"} (the sixth entry: the player's own record)]}}
//   {"Loads": {"tattoo": [{"playerid": "..", "tattooid": "C6 T0", "color": "FF0000 000000 .."}]}}
//
// Each entry of a reply is checked before it is shown. A failure ends the reading and is logged;
// what was shown before it stays (leaderboard rows, colourings in their slots), and a leaderboard
// reply that gave no row at all says the board is unavailable.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Json.h"
#include "engine/render/Texture.h"

namespace ink {
class Image;
class Routine;
class WebRequest;
struct WaitUntil;
struct PixelData;
using WebImage = PixelData;
}  // namespace ink

namespace game {

class WebClient;
class GameManager;
class ScreenManager;
class RankHandler;

// A profile of the platform's game services, as FindUser searches them.
struct UserProfile
{
    std::string id;
    std::string userName;
};

class DatabaseManager final : public ink::Component
{
    INK_COMPONENT(DatabaseManager)
  public:
    DatabaseManager();
    DatabaseManager(const DatabaseManager& other);
    ~DatabaseManager() override;

    static constexpr const char* kEndpointPath = "/_Tattoo/DatabaseManager.php";
    // Label lengths of a leaderboard row, in characters.
    static constexpr std::size_t kNameChars = 18;
    // A reply field longer than this is refused as oversized.
    static constexpr std::size_t kMaxFieldBytes = 512;
    // A colour list is seven bytes a part; the largest designs have about two hundred parts.
    static constexpr std::size_t kMaxColourListBytes = 4096;
    static constexpr const char* kUnavailableText = "Leaderboard unavailable, try again later";

    ink::Ref<WebClient> myWC;
    std::optional<ink::JsonValue> tattoos;
    std::optional<ink::JsonValue> leaders;
    ink::Ref<GameManager> GM;
    ink::Ref<ScreenManager> SM;
    ink::Ref<RankHandler> currRank;
    std::string RankID;
    std::vector<std::string> Fbids;
    int32_t CurrentRecord = 0;
    bool IsLoggedIn = false;
    ink::Sprite DefaultImage;

    // Scene data: the game server (https; the endpoint path is added) and the base of profile
    // pictures (base + "/" + player id + "/picture").
    std::string ServerAddress;
    std::string PictureAddress;

    // Reports the new total to the platform's leaderboard and to the game server.
    void UpdateLeaderboard(const std::string& FBID, const std::string& Name, int stars);
    void TriggerGPGLeaderBoard(const std::string& FBID, const std::string& Name, int Stars);
    // Asks the server for the top players; the reply fills the leaderboard rows.
    void GetGlobalLeaderboard(const std::string& FBID);
    // Asks the server for other players' colourings of the client's design.
    void ReadTattoo(const std::string& ClientID);
    // Uploads of colourings are not part of this game: nothing calls these two.
    void WriteTattoo(const std::string& FBID, const std::string& LevelID, const std::string& TattooID,
                     const std::string& ColorCode);
    void GetLeaderboard();

    void PrintLeaderboard(const std::string& res);
    void WcRespRanCallback(const std::string& res);
    void WriteIntoDB(const std::string& ID, const std::string& Color, const std::string& Ref);
    bool IsExist(const std::string& ID) const;
    void DownloadPicture(ink::Ref<ink::Image> PDP, const std::string& rankFBID);
    static const UserProfile* FindUser(const std::vector<UserProfile>& users, const std::string& userID);

    std::string EndpointAddress() const;
    // Where the picture of a well-formed player id is; empty for any other id.
    static std::string PictureUrl(const std::string& base, const std::string& playerId);
    // Asks for a profile picture, checked like a server reply: https, a small picture. Nothing is
    // asked (empty) for an empty address or where no web client is installed.
    static std::shared_ptr<ink::WebRequest> RequestPicture(const std::string& url);
    // What a routine awaits for the request's answer: `co_await Answered(request)`; at once for
    // no request.
    static ink::WaitUntil Answered(std::shared_ptr<ink::WebRequest> request);
    static ink::Sprite SpriteFromImage(const ink::WebImage& image);

  private:
    struct Player
    {
        std::string playerId;
        std::string name;
        std::string stars;
        std::string myRank;  // the own record only
    };
    Player ReadPlayer(const ink::JsonValue& entry, bool ownRecord) const;
    void FillRow(int row, const Player& player, const std::string& rankText);
    void HideRowsFrom(int row);
    ink::Routine LoadPicture(ink::Ref<ink::Image> PDP, std::string rankFBID);
    std::string askedId_;  // whose leaderboard was asked for last
    void ClearOtherPlayersTattoos();
};

}  // namespace game
