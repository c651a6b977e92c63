/*
 * Parses the address text into a WebAddresses, refusing an address that fails the security check,
 * and derives a copy whose server, pictures and probe share one base. Both strip trailing slashes,
 * since paths are appended later with their own leading slash.
 */
#include "game/Scene/WebAddresses.h"

#include <stdexcept>

#include "engine/platform/Json.h"
#include "engine/platform/WebClient.h"

namespace game {

WebAddresses WebAddresses::OnOneServer(const std::string& base) const
{
    std::string root = base;
    while (!root.empty() && root.back() == '/') root.pop_back();
    WebAddresses a = *this;
    a.gameServer = root;
    a.pictures = root;
    a.connectivityProbe = root + "/generate_204";
    return a;
}

WebAddresses ParseWebAddresses(const std::string& text, const std::string& file)
{
    try {
        const ink::JsonValue doc = ink::JsonValue::Parse(text);
        auto address = [&](const char* field) {
            std::string url = doc[field].AsText();
            std::string why;
            // Thrown inside the try, so the handler below puts the file name in front of the field
            // and the reason.
            if (!ink::IsSecureAddress(url, &why)) throw std::runtime_error(std::string(field) + ": " + why);
            while (!url.empty() && url.back() == '/') url.pop_back();
            return url;
        };
        return WebAddresses{address("GameServer"), address("Pictures"), address("ConnectivityProbe"),
                            address("Store")};
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

}  // namespace game
