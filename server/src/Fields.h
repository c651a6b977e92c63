#pragma once
// The forms of what a player may send, with their caps. Anything else is refused before it
// reaches the storage or a reply.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace inkserver {

// A social network user id (1 to 32 decimal digits) or a guest identity (a UUID, 36 characters).
inline constexpr std::size_t kMaxPlayerIdBytes = 36;
// Display names, in bytes of UTF-8.
inline constexpr std::size_t kMaxNameBytes = 64;
// Seven bytes a part ("RRGGBB "); the largest designs have a few hundred parts.
inline constexpr std::size_t kMaxColourListBytes = 4096;
// Twenty clients, three stars each.
inline constexpr int kMaxTotalStars = 60;

bool IsPlayerId(std::string_view id);
bool IsGuestId(std::string_view id);  // the UUID form
// A name fit to store and show: valid UTF-8 of at most kMaxNameBytes, no control characters.
bool IsDisplayName(std::string_view name);
// "RRGGBB " repeated, one to kMaxColourListBytes bytes: hexadecimal colours, each followed by one space.
bool IsColourList(std::string_view list);
// A tattoo key: "C1".."C10", a space, "T0".."T3".
bool IsTattooKey(std::string_view key);
// A client code: "CID1".."CID99".
bool IsClientCode(std::string_view code);
// A count of stars as the game sends it: decimal digits, 0..kMaxTotalStars.
std::optional<int> ParseStars(std::string_view text);

}  // namespace inkserver
