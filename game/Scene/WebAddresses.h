#pragma once
// The web addresses the scene gives its components: the game's server, the base of profile
// pictures, the connectivity probe and the store. Read from catalogue/online.json; one
// desktop option puts the first three on a single server (a test server, say).
#include <string>

namespace game {

struct WebAddresses
{
    std::string gameServer;         // the endpoint path is added by the web client
    std::string pictures;           // + "/" + player id + "/picture"
    std::string connectivityProbe;  // any answer means online
    std::string store;              // + the store page's path and the application id

    // The server, pictures and probe all on `base`: base + "/_Tattoo/DatabaseManager.php",
    // base + "/<id>/picture", base + "/generate_204". The store stays as it was.
    WebAddresses OnOneServer(const std::string& base) const;
};

// The entry they are read from.
inline constexpr const char* kWebAddressesEntry = "catalogue/online.json";

// Reads and checks the text (every address https, or plain http on the loopback); throws naming
// `file` and the field at fault.
WebAddresses ParseWebAddresses(const std::string& text, const std::string& file);

}  // namespace game
