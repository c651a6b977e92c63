#pragma once
// The leaderboard and profile web client as the game core reaches it. In this game the web side
// sends nothing: the fetches are empty hooks, kept so their call points are in place.
#include <string>

#include "engine/core/Component.h"

namespace game {

class DatabaseManager final : public ink::Component
{
    INK_COMPONENT(DatabaseManager)
  public:
    void GetGlobalLeaderboard() {}
    void ReadTattoo(const std::string& /*tattooKey*/) {}
    void WriteTattoo() {}
    void GetLeaderboard() {}
    // Posts the player's total of stars (the leaderboard client fills this in).
    void UpdateLeaderboard(const std::string& /*FBID*/, const std::string& /*Name*/, int /*stars*/) {}
};

// The identity component as the game core reaches it: the stored identity is read by the
// identity layer; the core only keeps the reference.
class FacebookManager final : public ink::Component
{
    INK_COMPONENT(FacebookManager)
  public:
    std::string FBID;  // the player's id for the leaderboard
};

}  // namespace game
