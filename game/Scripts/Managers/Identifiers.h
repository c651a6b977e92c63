#pragma once
// The text identifiers that name clients, categories, designs and saved colourings in the
// preference store, the built-in reference table and on the wire. All ASCII, compared exactly.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr int kClientCount = 20;  // clients 0..19; value 20 is freestyle
inline constexpr int kFreestyleClient = 20;
inline constexpr int kCategoryNone = 10;

// "CID1".."CID20" for 0..19, "FS" for 20; nothing for any other value.
std::optional<std::string> ClientCode(int clientValue);
// The client whose code is `code`; freestyle (20) for any other text, "FS" included.
int ClientFromCode(std::string_view code);
// "C1".."C10" for 0..9; nothing for None or any other value.
std::optional<std::string> CategoryCode(int categoryValue);
// The category whose code is `code`; None (10) for any other text.
int CategoryFromCode(std::string_view code);
// Category code + " T" + design index ("C6 T0"). An absent category code leaves that part empty.
std::string TattooKey(const std::optional<std::string>& categoryCode, int designIndex);
// Client code + " " + tattoo key ("CID1 C6 T0").
std::string SaveKey(const std::optional<std::string>& clientCode, const std::string& tattooKey);

// Splits at single spaces, keeping empty entries: "a b " gives {"a", "b", ""}.
std::vector<std::string> SplitAtSpaces(std::string_view text);

}  // namespace game
