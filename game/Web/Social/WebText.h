#pragma once
// Checks on what comes from the store or the game server before it reaches an address or a label.
// A player id goes into an address (its picture) only in the forms the game knows; server text
// reaches a label only without control characters and within a length the label can show.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// A social network user id: 1 to 32 decimal digits.
bool IsNumericUserId(std::string_view id);
// A UUID in its 36-character text form, 8-4-4-4-12 hexadecimal digits (either case).
bool IsUuid(std::string_view id);
// A version 4 UUID as the game makes guest identities: lower case, version digit 4, variant 8-b.
bool IsGuestIdentity(std::string_view id);
// A player id fit for an address: a numeric user id or a UUID.
bool IsWellFormedPlayerId(std::string_view id);

// Text fit for a label: invalid UTF-8, control characters (C0, DEL, C1) and the invisible
// direction and line controls are dropped; at most maxChars characters remain, a longer text
// ending in "...".
std::string LabelText(std::string_view text, std::size_t maxChars);

// A whole number written in decimal digits only (no sign, no spaces), 1 to maxDigits of them.
bool IsDecimalDigits(std::string_view text, std::size_t maxDigits);

}  // namespace game
