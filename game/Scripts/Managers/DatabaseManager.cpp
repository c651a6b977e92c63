#include "game/Scripts/Managers/DatabaseManager.h"

#include "engine/platform/GameServices.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/PrefKeys.h"
#include "game/Web/Social/ScoreReport.h"
#include "game/Web/Social/WebClient.h"
#include "game/Web/Social/WebText.h"

namespace game {
namespace {

// A text member of a reply entry, refused when missing, not a plain value or oversized.
std::string Field(const ink::JsonValue& entry, const char* key,
                  std::size_t maxBytes = DatabaseManager::kMaxFieldBytes)
{
    ink::JsonValue value = entry[key];
    // Numbers are accepted as well as texts, so a star count may come as 12 or "12". The thrown
    // message carries the path of the member, which the callers log.
    if (!value.IsString() && !value.IsNumber())
        throw ink::JsonError(value.path() + ": not a text or a number");
    std::string text = value.AsText();
    if (text.size() > maxBytes)
        throw ink::JsonError(value.path() + ": longer than " + std::to_string(maxBytes) + " bytes");
    return text;
}

// Throws on anything but an array, so callers can index the result without testing its type again.
ink::JsonValue ArrayAt(const ink::JsonValue& doc, const char* outer, const char* inner)
{
    ink::JsonValue list = doc[outer][inner];
    if (!list.IsArray()) throw ink::JsonError(list.path() + ": not an array");
    return list;
}

bool IsHexColour(std::string_view s)
{
    // Exactly six digits with no prefix: "FF0000" passes, while "#FF0000" has seven characters and
    // fails.
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

DatabaseManager::DatabaseManager() = default;
DatabaseManager::DatabaseManager(const DatabaseManager& other) = default;
DatabaseManager::~DatabaseManager() = default;

std::string DatabaseManager::EndpointAddress() const
{
    return ServerAddress + kEndpointPath;
}

void DatabaseManager::UpdateLeaderboard(const std::string& FBID, const std::string& Name, int stars)
{
    TriggerGPGLeaderBoard(FBID, Name, stars);
    ink::Log::Info("Guest triggered leaderboard");
    // The game server knows the player by its Facebook id or, for a guest, its guest identity.
    std::string id = FBID;
    if (id.empty() && GM && GM->FBManager) id = GM->FBManager->GUESTID;
    ink::WebClient* web = Web();
    if (!web || ServerAddress.empty() || !IsWellFormedPlayerId(id)) return;
    // The server takes names of at most 64 bytes: 16 characters fit whatever they are.
    const std::string name = LabelText(Name, 16);
    ReportScore(*web, Prefs(), EndpointAddress(), id, name.empty() ? "GUEST" : name, stars);
}

// Only the star total is sent; the id and name are ignored. The result callback is empty, so a
// score that is not accepted goes unnoticed here, but a runtime without game services throws.
void DatabaseManager::TriggerGPGLeaderBoard(const std::string& /*FBID*/, const std::string& /*Name*/,
                                            int Stars)
{
    ink::GameServices* services = CurrentRuntime().services().gameServices;
    if (!services) throw ink::EmptyReference("the runtime has no game services");
    services->ReportScore(GPGSIds::leaderboard_global_tattoo_artists, static_cast<std::int64_t>(Stars),
                          [](bool) {});
}

void DatabaseManager::GetGlobalLeaderboard(const std::string& FBID)
{
    askedId_ = FBID;
    ink::Ref<DatabaseManager> self = this;
    myWC->PostForm(
        EndpointAddress(), {{"command", "LeaderboardHandler"}, {"id", FBID}},
        [self](const ink::WebResponse& reply) {
            if (!self) return;
            if (!reply.isError) {
                self->PrintLeaderboard(reply.body);
                return;
            }
            ink::Log::Info("Failed : leaderboard request: " + reply.error);
            // A server that answered, badly (an error status, a reply over the size limit), is
            // not the player's connection.
            const bool answered = reply.status > 0 || reply.error.find("larger than") != std::string::npos;
            self->SM->LeadboardLoadFailed(answered ? kUnavailableText : ScreenManager::kOfflineText);
        });
}

void DatabaseManager::ReadTattoo(const std::string& ClientID)
{
    // Clearing before the request keeps the previous client's colourings off the panel while the
    // reply is on its way, and also when it fails.
    ClearOtherPlayersTattoos();
    if (ClientID.empty()) return;  // a client without a code has nobody else's colourings
    ink::Ref<DatabaseManager> self = this;
    myWC->PostForm(EndpointAddress(), {{"command", "TattooHandler"}, {"level", ClientID}},
                   [self](const ink::WebResponse& reply) {
                       if (!self) return;
                       if (reply.isError) {
                           ink::Log::Info("Failed : colourings request: " + reply.error);
                           return;
                       }
                       self->WcRespRanCallback(reply.body);
                   });
}

void DatabaseManager::WriteTattoo(const std::string&, const std::string&, const std::string&,
                                  const std::string&)
{
}

void DatabaseManager::GetLeaderboard() {}

// Turns one reply entry into a checked Player, throwing JsonError at the first bad field. The rank
// is read only for the player's own record, as the other rows are numbered by position.
DatabaseManager::Player DatabaseManager::ReadPlayer(const ink::JsonValue& entry, bool ownRecord) const
{
    Player p;
    p.playerId = Field(entry, "playerid");
    p.name = LabelText(Field(entry, "name"), kNameChars);
    p.stars = Field(entry, "stars");
    if (!IsDecimalDigits(p.stars, 6)) throw ink::JsonError(entry.path() + ".stars: not a count of stars");
    if (ownRecord) {
        p.myRank = Field(entry, "myrank");
        // The digit check must come first, because std::stoi throws on text that does not start
        // with a number. A rank of "0" passes the digits but is refused, since ranks start at 1.
        if (!IsDecimalDigits(p.myRank, 9) || std::stoi(p.myRank) < 1)
            throw ink::JsonError(entry.path() + ".myrank: not a rank");
    }
    return p;
}

void DatabaseManager::FillRow(int row, const Player& player, const std::string& rankText)
{
    currRank = SM->Ranks.at(row);
    RankHandler& rank = *currRank;
    rank.gameObject().SetActive(true);
    RankID = player.playerId;
    // The row keeps the picture it has until this player's arrives (or for good, if it fails).
    StartRoutine("DownloadPicture row " + std::to_string(row), LoadPicture(rank.ProfileDP, RankID));
    rank.ProfileName->text = player.name;
    rank.StarsText->text = player.stars;
    rank.CurrentRank->text = rankText;
}

void DatabaseManager::PrintLeaderboard(const std::string& res)
{
    // Rows are filled in order, each one only once its entry has been read whole; a failure ends
    // the reading, is logged, and leaves the rows filled before it. Rows the reply did not fill go.
    int filled = 0;
    bool told = false;
    try {
        ink::JsonValue doc = ink::JsonValue::Parse(res);
        ink::JsonValue players = ArrayAt(doc, "Leaderboard", "players");
        leaders = players;
        if (players.size() == 0) {
            SM->LeadboardLoadFailed();
            return;
        }
        const std::size_t n = GameManager::LoginMode == "Guest" ? players.size() : players.size() - 1;
        Fbids.assign(n, std::string());
        for (std::size_t i = 0; i < n; ++i) {
            const Player player = ReadPlayer(players[i], false);
            if (i >= SM->Ranks.size())
                throw ink::JsonError(players.path() + ": " + std::to_string(n) + " rows for a panel of " +
                                     std::to_string(SM->Ranks.size()));
            Fbids[i] = player.playerId;
            // A guest's own record in the sixth row shows its rank, not the row's number.
            std::string rankText = std::to_string(i + 1);
            if (i == 5 && !askedId_.empty() && player.playerId == askedId_) {
                try {
                    rankText = ReadPlayer(players[i], true).myRank;
                } catch (const ink::JsonError&) {
                    // another player's record there, or one without its rank: the row's number
                }
            }
            FillRow(static_cast<int>(i), player, rankText);
            ++filled;
        }
        HideRowsFrom(filled);
        SM->LeaderboardLoadSuccessful();
        told = true;

        if (players.size() <= 5) return;  // no record of the player's own
        const Player own = ReadPlayer(players[5], true);
        if (std::stoi(own.myRank) < 6 || IsExist(own.playerId)) return;
        if (SM->Ranks.size() < 6) return;
        SM->Ranks.at(4)->gameObject().SetActive(false);
        FillRow(5, own, own.myRank);
    } catch (const std::exception& e) {
        ink::Log::Info(std::string("Failed : ") + e.what());
        if (told) return;
        // The notice never keeps cycling over a reply that has been read: the rows it gave show,
        // or, when it gave none, the notice says the board is not there.
        if (filled > 0) {
            HideRowsFrom(filled);
            SM->LeaderboardLoadSuccessful();
        } else {
            SM->LeadboardLoadFailed(kUnavailableText);
        }
    }
}

void DatabaseManager::HideRowsFrom(int row)
{
    // Rows an earlier reply filled and this one did not are not this reply's: a rank shown twice,
    // or an own record under a list that already holds the player, would be wrong.
    for (std::size_t i = static_cast<std::size_t>(row); i < SM->Ranks.size(); ++i)
        if (SM->Ranks[i]) SM->Ranks[i]->gameObject().SetActive(false);
}

// Searches the ids of the last leaderboard shown, so PrintLeaderboard must fill Fbids before
// asking.
bool DatabaseManager::IsExist(const std::string& ID) const
{
    return std::find(Fbids.begin(), Fbids.end(), ID) != Fbids.end();
}

void DatabaseManager::ClearOtherPlayersTattoos()
{
    if (!GM) return;
    for (std::size_t i = 0; i < GM->OtherPlayersTattoo.size(); ++i) {
        GM->StopRoutine(GameManager::PlayerPictureRoutine(static_cast<int>(i)));
        if (ink::Transform* slot = GM->OtherPlayersTattoo[i].get()) {
            for (int c = slot->childCount() - 1; c >= 0; --c) scene().Destroy(slot->GetChild(c).gameObject());
            slot->gameObject().SetActive(false);
        }
        if (i < GM->OtherPlayersDP.size())
            if (ink::Image* picture = GM->OtherPlayersDP[i].get()) {
                picture->sprite = DefaultImage;
                ink::SceneObject* holder = picture->gameObject().parent();
                if (ink::SceneObject* frame = holder ? holder->parent() : nullptr) frame->SetActive(false);
            }
    }
}

void DatabaseManager::WcRespRanCallback(const std::string& res)
{
    ClearOtherPlayersTattoos();
    std::optional<ink::JsonValue> read;
    try {
        read = ArrayAt(ink::JsonValue::Parse(res), "Loads", "tattoo");
    } catch (const ink::JsonError& e) {
        ink::Log::Info(std::string("Failed : ") + e.what());  // the panel stays empty
        return;
    }
    const ink::JsonValue& list = *read;
    tattoos = list;
    GameManager& gm = *GM;
    const std::size_t slots = gm.OtherPlayersTattoo.size();
    if (list.size() > slots)
        ink::Log::Info("Failed : " + std::to_string(list.size()) + " colourings for " +
                       std::to_string(slots) + " slots; the rest are not shown");
    for (std::size_t i = 0; i < list.size() && i < slots; ++i) {
        // A bad entry leaves its slot empty; the others still show.
        try {
            ink::JsonValue entry = list[i];
            const std::string playerId = Field(entry, "playerid");
            const std::string tattooId = Field(entry, "tattooid");
            const std::string colour = Field(entry, "color", kMaxColourListBytes);
            const auto colours = SplitAtSpaces(colour);
            if (colours.empty() || !colours.back().empty() ||
                !std::all_of(colours.begin(), colours.end() - 1,
                             [](const std::string& c) { return IsHexColour(c); }))
                throw ink::JsonError(entry.path() + ".color: not a list of hex colours");
            // The design and the length of the list are checked against the game's designs there.
            gm.LoadViewTattoo(static_cast<int>(i), playerId, tattooId, colour);
        } catch (const std::exception& e) {
            ink::Log::Info(std::string("Failed : ") + e.what());
        }
    }
}

void DatabaseManager::WriteIntoDB(const std::string& ID, const std::string& Color, const std::string& Ref)
{
    // The server takes a colouring only with the secret it issued to the player.
    StartRoutine(myWC->POST(EndpointAddress(), {{"command", "ReferenceHandler"},
                                                {"id", ID},
                                                {"color", Color},
                                                {"ref", Ref},
                                                {"secret", Prefs().GetString(PrefKeys::ServerSecret)}}));
}

std::string DatabaseManager::PictureUrl(const std::string& base, const std::string& playerId)
{
    // The id goes into the path unescaped, so its form is checked before an address is built.
    if (!IsWellFormedPlayerId(playerId)) return {};
    return base + "/" + playerId + "/picture";
}

std::shared_ptr<ink::WebRequest> DatabaseManager::RequestPicture(const std::string& url)
{
    ink::WebClient* web = Web();
    if (!web || url.empty()) return nullptr;
    ink::WebRequestSetup setup;
    setup.url = url;
    setup.decodeImage = true;
    setup.options.timeout = std::chrono::seconds(10);
    setup.options.connectTimeout = std::chrono::seconds(5);
    setup.options.maxResponseBytes = 2u << 20;
    setup.options.maxImagePixels = 1024 * 1024;
    setup.options.secureOnly = true;
    return web->Send(std::move(setup), {});
}

ink::WaitUntil DatabaseManager::Answered(std::shared_ptr<ink::WebRequest> request)
{
    return ink::WaitUntil([request = std::move(request)] { return !request || request->done(); });
}

ink::Sprite DatabaseManager::SpriteFromImage(const ink::WebImage& image)
{
    ink::PixelData pixels{image.width, image.height, image.rgba};
    auto texture = ink::Texture::FromPixels(std::move(pixels));
    return ink::Sprite::Create(
        texture, ink::Rect{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)});
}

void DatabaseManager::DownloadPicture(ink::Ref<ink::Image> PDP, const std::string& rankFBID)
{
    StartRoutine("DownloadPicture", LoadPicture(std::move(PDP), rankFBID));
}

ink::Routine DatabaseManager::LoadPicture(ink::Ref<ink::Image> PDP, std::string rankFBID)
{
    // A row without a player id shows the default picture, whatever else happens.
    if (rankFBID.empty()) {
        if (PDP) PDP->sprite = DefaultImage;
        co_return;
    }
    const std::string url = PictureUrl(PictureAddress, rankFBID);
    // An id of another form never goes into an address: it fails like a download, and the row
    // keeps the picture it has.
    std::shared_ptr<ink::WebRequest> request = RequestPicture(url);
    co_await Answered(request);
    if (!request || request->response().isError || !request->response().image) {
        ink::Log::Info("Failed loading image");
        co_return;
    }
    if (PDP) PDP->sprite = SpriteFromImage(*request->response().image);
}

const UserProfile* DatabaseManager::FindUser(const std::vector<UserProfile>& users, const std::string& userID)
{
    const UserProfile* found = nullptr;
    // The loop does not stop at a match, so among duplicate ids the last wins. The result points
    // into users and is valid only while that vector is unchanged; it is null when no id matches.
    for (const auto& user : users)
        if (user.id == userID) found = &user;
    return found;
}

}  // namespace game
