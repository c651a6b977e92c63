#pragma once
// Reports the player's total of stars to the game server. The server takes writes only with the
// secret it issued to the player's id on first contact (kept in the preference store, shown and
// logged nowhere), and takes a total that rose by at most a few stars at once: a total that grew
// while the game was offline goes up in the steps it allows. The report holds no component, so a
// scene reload half-way (the player leaving the end dialogue) neither drops it nor loses a secret
// the server has just issued.
#include <string>

namespace ink {
class WebClient;
class PreferenceStore;
}  // namespace ink

namespace game {

void ReportScore(ink::WebClient& web, ink::PreferenceStore& prefs, const std::string& endpoint,
                 const std::string& playerId, const std::string& name, int total);

}  // namespace game
